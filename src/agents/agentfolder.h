#pragma once

#include "result.h"

#include <QByteArrayView>
#include <QString>

#include "descriptor.h"

#include <memory>

class QFile;

// The client's own writes, copies and removals inside an agent's working directory. Agent code
// may change everything in that directory at will, also while the client works in it, so every
// step below the directory is taken relative to a directory opened without following a link,
// and no symbolic link found there is ever followed: the client's files stay in the folder, and
// what a planted link points to is never written, replaced or removed. A link found where the
// client expects one of its own folders is the agent's doing: it is logged, and the link itself
// (never its target) is replaced by a real folder where the client makes that folder.
//
// `directory` is the agent's working directory, which the client made and trusts. `path` names a
// file below it, relative to it or absolute inside it; a path leading elsewhere fails with EXDEV.
// Failures carry the system's error number; a planted link where a file is expected fails with
// ELOOP. Safe to call from any thread.
class AgentFolder
{
public:
    // Removes what stands at `path` and writes `content` into a new file in its place: never
    // into an existing file nor through a link. On a failed write the new file is removed, so a
    // partial file never stands in the old one's place. The new file stays open for reading and
    // writing: what is written to it later goes into this file, whatever the agent puts in its
    // place meanwhile.
    static Result<Descriptor, int> startNewFile(const QString &directory, const QString &path,
                                                QByteArrayView content);
    // Opens the regular file `path` for reading: never through a link (ELOOP), never anything
    // but a regular file (EINVAL), so that opening never waits for a writer (a named pipe).
    static Result<Descriptor, int> openRegularFile(const QString &directory, const QString &path);
    // Adds `text` at the end of the existing regular file `path`; anything else fails (EINVAL)
    // without waiting for a reader.
    static Result<Success, int> appendToFile(const QString &directory, const QString &path,
                                             QByteArrayView text);
    // Makes the empty file `path` unless a file is there already.
    static Result<Success, int> touchFile(const QString &directory, const QString &path);
    // Gives the open regular file `file` the name `to` (a hard link to the same file) in place
    // of whatever `to` named before; where the file system cannot, `to` becomes a copy instead.
    // True when linked, false when copied.
    static Result<bool, int> linkOrCopy(int file, const QString &directory, const QString &to);
    // Replaces whatever `to` named with a copy of the open regular file `file`, from its start.
    static Result<Success, int> copyFile(int file, const QString &directory, const QString &to);
    // Removes the entry `path` (a link itself, never its target); fails with ENOENT when none is there.
    static Result<Success, int> removeFile(const QString &directory, const QString &path);
    // Removes `directory` with everything in it. Links inside are removed, never followed; where
    // `directory` itself is a link, only the link goes. True when nothing is left.
    static bool removeDirectory(const QString &directory);
    // Opens the regular file `path` for reading, never through a link and never waiting as a
    // named pipe would: fails with ELOOP for a link and EINVAL for anything but a regular file.
    // What is read is the file opened, whatever its name stands for later.
    static Result<std::unique_ptr<QFile>, int> openForReading(const QString &directory, const QString &path);
};
