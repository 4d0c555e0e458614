#pragma once

#include "apierror.h"

#include <QString>

// Why a chat file was not saved: the reason the user is told in words, and the technical detail
// that goes to the log.
struct ChatFileError {
    enum class Reason { NoSpace, NoPermission, Refused, Failed };

    Reason reason = Reason::Failed;
    QString detail;

    static ChatFileError failed(const QString &detail) { return {Reason::Failed, detail}; }
    // A local file that could not be written, from the system's error number.
    static ChatFileError fromSystemError(int systemError, const QString &detail);
    // A failed request or download: the service refused, or the local write failed.
    static ChatFileError fromAPIError(const APIError &error);

    // The translated sentence telling that the file `fileName` was not saved, and why.
    QString userText(const QString &fileName) const;
};
