#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Agent output on its way to a terminal. A terminal acts on the control sequences in what it is
// given: it sets the clipboard or the window title, clears the screen, hides text, or types an
// answer into the shell's input. Agent output is therefore shown as journalctl shows such text,
// with its control characters written out instead of sent.
namespace TerminalText
{
// `bytes` with every control character but newline and tab (C0, DEL and C1), and every byte that
// is not part of valid UTF-8, written as "\xNN", one escape per byte. Everything else, printable
// UTF-8 in any script, stays as it is.
QByteArray escaped(QByteArrayView bytes);

// How much of `bytes` is whole characters: all of it, unless it ends in the first bytes of a
// UTF-8 character whose other bytes may still follow.
qsizetype wholeLength(QByteArrayView bytes);
} // namespace TerminalText
