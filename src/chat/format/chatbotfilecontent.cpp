/*
 * Reads and writes the file content of a message. A missing key keeps the member's default, and
 * url and filename are read as nullable.
 */
#include "chatbotfilecontent.h"

ChatBotFileContent ChatBotFileContent::fromJson(const Json::ObjectReader &reader)
{
    ChatBotFileContent content;
    content.text = reader.optional<QString>("text");
    content.size = reader.optional<qint64>("size");
    content.url = reader.optional<std::optional<QString>>("url");
    content.filename = reader.optional<std::optional<QString>>("filename");
    content.isLocal = reader.optional<bool>("isLocal");
    return content;
}

Json::Value ChatBotFileContent::toJson() const
{
    Json::Value object{{"text", Json::toStd(text)}, {"size", size}, {"isLocal", isLocal}};
    // Unset url and filename are left out entirely rather than written as null.
    if (url)
        object["url"] = Json::toStd(*url);
    if (filename)
        object["filename"] = Json::toStd(*filename);
    return object;
}
