#pragma once
// The one guard of the window handlers.
//
// Qt cannot carry an exception through its event loop: one that leaves a slot ends the
// program. Every handler of a window of the widget libraries is therefore connected through
// QuarloConnect, which has the form of QObject::connect and runs the handler inside
// QuarloGuarded: an EQuarloError raised by the handler is shown in the error box (its
// message and detail lines), any other std::exception in the same box with its plain text,
// anything else as message 19507 ("unknown error"); then the signal returns to Qt and the
// program goes on. What the handler changed before it raised is the handler's own affair
// (the handlers that must leave their model as it was load into a copy first).
//
//   QuarloConnect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
//   QuarloConnect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
//   QuarloConnect(EDName, &QLineEdit::textChanged, this, [this](const QString& AText) { ... });
//
// The handler is a functor taking the first n arguments of the signal (n may be 0, as with
// connect), or a member function of the context object, or another signal. The check
// tests/handlers/check_guarded_handlers.py fails for a `connect(` of the widget libraries
// that does not go through QuarloConnect and is not on its allow-list.

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <cstddef>
#include <exception>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

// The error box of a failed handler: the UI bridge's error display when the program
// installed one (UIOnShowException), otherwise ShowQuarloErrorBox. Never raises: a failure
// of the display itself is written to the log.
void ShowHandlerError(const std::exception& AError) noexcept;
// The error box itself: the error's lines (ErrorText, oldest first) as an error notice of
// the dialog service.
void ShowQuarloErrorBox(const std::exception& AError);
// ShowHandlerError for an exception that is no std::exception: message 19507.
void ShowUnknownHandlerError() noexcept;

// Runs AHandler; whatever it raises is shown (ShowHandlerError) and goes no further.
template <typename F>
void QuarloGuarded(F&& AHandler) noexcept {
  try {
    std::forward<F>(AHandler)();
  } catch (const std::exception& e) {
    ShowHandlerError(e);
  } catch (...) {
    ShowUnknownHandlerError();
  }
}

namespace QuarloConnectDetail {

template <typename Signal>
struct TSignalOf;
template <typename C, typename R, typename... A>
struct TSignalOf<R (C::*)(A...)> {
  using Object = C;
  using Arguments = std::tuple<A...>;
};
template <typename C, typename R, typename... A>
struct TSignalOf<R (C::*)(A...) const> {
  using Object = C;
  using Arguments = std::tuple<A...>;
};

// Whether the handler takes the first N arguments of the signal.
template <typename Handler, typename Context, typename Args, std::size_t N>
constexpr bool TakesFirst() {
  return []<std::size_t... I>(std::index_sequence<I...>) {
    if constexpr (std::is_member_function_pointer_v<Handler>)
      return std::is_invocable_v<Handler, Context*, std::tuple_element_t<I, Args>...>;
    else
      return std::is_invocable_v<Handler&, std::tuple_element_t<I, Args>...>;
  }(std::make_index_sequence<N>{});
}

// The most arguments of the signal the handler takes (as connect picks them).
template <typename Handler, typename Context, typename Args, std::size_t N = std::tuple_size_v<Args>>
constexpr std::size_t HandlerArity() {
  if constexpr (TakesFirst<Handler, Context, Args, N>()) {
    return N;
  } else {
    static_assert(N > 0, "QuarloConnect: the handler takes none of the signal's argument lists");
    if constexpr (N > 0) return HandlerArity<Handler, Context, Args, N - 1>();
    return 0;
  }
}

template <typename T>
T* ContextPointer(T* APointer) {
  return APointer;
}
template <typename T>
T* ContextPointer(const QPointer<T>& APointer) {
  return APointer.data();
}

template <typename Handler, typename Context, typename Args>
class TGuardedSlot;
template <typename Handler, typename Context, typename... A>
class TGuardedSlot<Handler, Context, std::tuple<A...>> {
 public:
  TGuardedSlot(Handler AHandler, Context* AContext) : FHandler(std::move(AHandler)), FContext(AContext) {}
  void operator()(A... AArgs) {
    QuarloGuarded([&] { Call(std::make_index_sequence<Arity>{}, std::forward_as_tuple(AArgs...)); });
  }

 private:
  static constexpr std::size_t Arity = HandlerArity<Handler, Context, std::tuple<A...>>();
  template <std::size_t... I, typename T>
  void Call(std::index_sequence<I...>, T&& AArgs) {
    if constexpr (std::is_member_function_pointer_v<Handler>)
      std::invoke(FHandler, FContext, std::get<I>(AArgs)...);
    else
      std::invoke(FHandler, std::get<I>(AArgs)...);
  }
  Handler FHandler;
  Context* FContext;
};

}  // namespace QuarloConnectDetail

// connect(ASender, ASignal, AContext, AHandler, AType) with the handler guarded; the context
// is a pointer to a QObject or a QPointer to one.
template <typename Signal, typename ContextArg, typename Handler>
  requires requires(const ContextArg& c) { QuarloConnectDetail::ContextPointer(c); }
QMetaObject::Connection QuarloConnect(const typename QuarloConnectDetail::TSignalOf<Signal>::Object* ASender,
                                      Signal ASignal, const ContextArg& AContext, Handler&& AHandler,
                                      Qt::ConnectionType AType = Qt::AutoConnection) {
  using Context = std::remove_cv_t<std::remove_pointer_t<decltype(QuarloConnectDetail::ContextPointer(AContext))>>;
  static_assert(std::is_base_of_v<QObject, Context>, "QuarloConnect: the context is a QObject");
  Context* context = const_cast<Context*>(QuarloConnectDetail::ContextPointer(AContext));
  using TSlot = QuarloConnectDetail::TGuardedSlot<std::decay_t<Handler>, Context,
                                                  typename QuarloConnectDetail::TSignalOf<Signal>::Arguments>;
  return QObject::connect(ASender, ASignal, context, TSlot(std::forward<Handler>(AHandler), context), AType);
}

// connect(ASender, ASignal, AHandler) with the handler guarded (the sender is the context).
template <typename Signal, typename Handler>
  requires(!std::is_member_function_pointer_v<std::decay_t<Handler>>)
QMetaObject::Connection QuarloConnect(const typename QuarloConnectDetail::TSignalOf<Signal>::Object* ASender,
                                      Signal ASignal, Handler&& AHandler) {
  return QuarloConnect(ASender, ASignal, static_cast<const QObject*>(ASender), std::forward<Handler>(AHandler));
}
