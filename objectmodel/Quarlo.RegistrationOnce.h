#pragma once
// Lets a library's registration run once until the class registry is next emptied (each
// reset of the process state empties it): the libraries that build on a library call its
// registration again from their own, and those calls return at once. A registration that
// raises is not marked, so the next call runs it again.
//
//   void RegisterGISClasses() {
//     const TQuarloRegistrationOnce once(&RegisterGISClasses);
//     if (!once.Due()) return;
//     ...
//   }

// Marks a registration (by its routine) as run since the class registry was last emptied;
// false when it was marked already. ForgetQuarloRegistration takes the mark back.
bool MarkQuarloRegistration(const void* ARegistration);
void ForgetQuarloRegistration(const void* ARegistration);

class TQuarloRegistrationOnce {
 public:
  explicit TQuarloRegistrationOnce(void (*ARegistration)());
  ~TQuarloRegistrationOnce();
  TQuarloRegistrationOnce(const TQuarloRegistrationOnce&) = delete;
  TQuarloRegistrationOnce& operator=(const TQuarloRegistrationOnce&) = delete;
  bool Due() const { return FDue; }

 private:
  const void* FRegistration;
  bool FDue;
  int FExceptions;
};
