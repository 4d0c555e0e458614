import QtQuick.Dialogs

// The folder a chat file is saved into. It lives in a file of its own so that the dialogs'
// module is read only when a file is first downloaded.
FolderDialog {}
