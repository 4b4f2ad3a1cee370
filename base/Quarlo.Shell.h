#pragma once
// The system's dealings with the desktop and the operating system: documents opened with
// their program, programs started, file types described, the computer's name, memory use.
//
// Nothing here goes through a shell: a document or address is handed to the desktop's
// handler (through the dialog service, so that tests can watch it), and a program is
// started from its path and an argument list.

#include <QString>

// The message of "File" (appended to an extension that has no description).
inline constexpr quint16 QX_FileTypeFile = 2523;

// True when the desktop knows a program for files with the extension (with or without dot).
bool HasAssociatedProgram(const QString& Ext);
// Opens an existing local file or folder, or an http, https or mailto address, with its
// program. Anything else (another scheme, a file that does not exist) is not opened; a file
// name is never taken for an address. Errors are not reported.
void ShellOpen(const QString& FileName);

// Show modes (kept for callers; a program started here shows as it chooses).
enum : int { SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOWMINIMIZED = 2, SW_SHOWMAXIMIZED = 3 };
// Starts the command line as a new process: the first word is the program, the rest its
// arguments (double quotes group words; no shell sees it). The program inherits no open
// descriptor of this process beyond standard input, output and error. With Wait, waits until the
// process ends. A process that cannot be started raises EQuarloError whose message is the
// command line, a line feed and the system's error text.
void RunProgram(const QString& CommandLine, int ShowMode, bool Wait);
// Marks every descriptor above the standard three close-on-exec: for a QProcess's child
// process modifier (it runs in the child between fork and exec and changes nothing here).
void CloseInheritedDescriptors();

// The description the desktop registers for the file type; the extension without its dot,
// "-" and message 2523 when the type has no description; empty for an empty or unknown
// extension.
QString GetFileTypeDescription(const QString& Ext);
// The computer's name, trimmed; empty when the system does not tell.
QString GetComputerNameText();
// The computer's short name, or its fully qualified name when FullyQualified is set.
QString GetComputerNameEx(bool FullyQualified);
// The short name of a host name: up to its first dot, trimmed.
QString ShortComputerName(const QString& hostName);

// Bytes handed out by the memory manager (as a 32-bit number).
quint32 AllocatedMemoryBytes();
// The memory available to a load that starts now: the available physical memory in bytes
// (0 when the system does not tell).
qint64 MemoryDeltaSinceStart();
// The "MemAvailable:" line of the system's memory table in bytes; 0 when it is missing or
// not a number of kB.
qint64 AvailableMemoryFromMeminfo(const QByteArray& meminfo);
