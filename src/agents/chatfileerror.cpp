/*
 * Maps system error numbers and service errors to the four reasons a chat file was not saved, and
 * turns a reason into the sentence the user is shown.
 */
#include "chatfileerror.h"

#include <cerrno>

ChatFileError ChatFileError::fromSystemError(int systemError, const QString &detail)
{
    switch (systemError) {
    case ENOSPC:
    // A full quota reads to the user like a full disk.
    case EDQUOT:
        return {Reason::NoSpace, detail};
    case EACCES:
    case EPERM:
    case EROFS:
        return {Reason::NoPermission, detail};
    default:
        return {Reason::Failed, detail};
    }
}

ChatFileError ChatFileError::fromAPIError(const APIError &error)
{
    switch (error.kind()) {
    case APIError::Kind::LocalFile:
        // A local write failure keeps its system error number, so a full disk or a denied folder
        // is still told apart.
        return fromSystemError(error.systemError(), error.description());
    case APIError::Kind::Server:
    case APIError::Kind::Decoding:
        return {Reason::Refused, error.description()};
    case APIError::Kind::Unknown:
        break;
    }
    return failed(error.description());
}

QString ChatFileError::userText(const QString &fileName) const
{
    switch (reason) {
    case Reason::NoSpace:
        return qtTrId("Chat_File_Not_Saved_No_Space").arg(fileName);
    case Reason::NoPermission:
        return qtTrId("Chat_File_Not_Saved_No_Permission").arg(fileName);
    case Reason::Refused:
        return qtTrId("Chat_File_Not_Saved_Refused").arg(fileName);
    case Reason::Failed:
        break;
    }
    return qtTrId("Chat_File_Not_Saved").arg(fileName);
}
