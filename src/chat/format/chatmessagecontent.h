#pragma once

#include "anycodable.h"
#include "enumtexts.h"
#include "jsoncoding.h"

#include <QList>
#include <QString>

#include <optional>

// The content of text, system and interactive messages. Every member is optional when reading
// (null counts as absent), so any JSON object reads as this record.
struct ChatMessageContent {
    // One button of an interactive message.
    struct Button {
        // What pressing the button does. Any text other than the first four reads as Unknown.
        enum class ActionValue { OpenURL, Click, Ethereum, Phantom, Unknown };
        friend constexpr auto enumTexts(ActionValue)
        {
            return EnumTexts::table<ActionValue>({{ActionValue::OpenURL, "open_url"},
                                                  {ActionValue::Click, "click"},
                                                  {ActionValue::Ethereum, "ethereum"},
                                                  {ActionValue::Phantom, "phantom"},
                                                  {ActionValue::Unknown, "unknown"}});
        }

        QString id;
        ActionValue action = ActionValue::Unknown;
        QString text;
        std::optional<AnyCodable> payload;

        // "id", "action" (a text) and "text" are required.
        static Button fromJson(const Json::ObjectReader &reader);
        Result<Json::Value, AnyEncodingError> toJson() const;

        // The payload of the reply a press sends: {"id": id} for a click button, [""] for the
        // "connect_wallet" button of the Ethereum wallet, {"publicKey": ""} for the one of the
        // Phantom wallet; none for every other button, which sends no reply.
        std::optional<AnyCodable> replyPayload() const;
    };

    // A one-line text input.
    struct Input {
        QString placeholder;

        static Input fromJson(const Json::ObjectReader &reader);
        Json::Value toJson() const;
        // {"input": typed}
        static AnyCodable replyPayload(const QString &typed);
    };

    // A multi-line text area showing `rows` lines.
    struct Textarea {
        QString placeholder;
        qint64 rows = 0;

        static Textarea fromJson(const Json::ObjectReader &reader);
        Json::Value toJson() const;
        // {"textarea": typed}
        static AnyCodable replyPayload(const QString &typed);
    };

    // A command for the client. Any text other than "open_browser" reads as Unknown.
    struct Action {
        enum class ActionValue { OpenBroswer, Unknown };
        friend constexpr auto enumTexts(ActionValue)
        {
            return EnumTexts::table<ActionValue>(
                {{ActionValue::OpenBroswer, "open_browser"}, {ActionValue::Unknown, "unknown"}});
        }

        ActionValue action = ActionValue::Unknown;

        static Action fromJson(const Json::ObjectReader &reader);
        Json::Value toJson() const;
    };

    QString title;
    QString text;
    QList<Button> buttons;
    std::optional<Input> input;
    std::optional<Textarea> textarea;
    QList<Action> actions;

    static ChatMessageContent fromJson(const Json::ObjectReader &reader);
    // Title, text, buttons and actions always; input and textarea only when set.
    Result<Json::Value, AnyEncodingError> toJson() const;
};
