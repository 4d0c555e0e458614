/*
 * Reads and writes the content record of chat messages and builds the reply payloads of its
 * controls. Each part reads itself from a JSON object reader and writes itself back.
 * ChatMessageContent::fromJson and toJson hand each member to Button, Input, Textarea or Action in
 * turn. An unknown action text reads as Unknown instead of failing. When writing, only a button
 * payload that cannot be encoded can make the whole record fail.
 */
#include "chatmessagecontent.h"

using Button = ChatMessageContent::Button;

// Compared with a button's id to choose a wallet reply; an Ethereum or Phantom button with any
// other id gets no payload.
static const QString connectWalletId = QStringLiteral("connect_wallet");

Button Button::fromJson(const Json::ObjectReader &reader)
{
    Button button;
    button.id = reader.required<QString>("id");
    // An unrecognised action text reads as Unknown, so the action's text alone never makes a
    // button fail to read.
    button.action = EnumTexts::fromRawValue<ActionValue>(reader.required<QString>("action"))
                        .value_or(ActionValue::Unknown);
    button.text = reader.required<QString>("text");
    button.payload = reader.optional<std::optional<AnyCodable>>("payload");
    return button;
}

Result<Json::Value, AnyEncodingError> Button::toJson() const
{
    Json::Value object{{"id", Json::toStd(id)},
                       {"action", Json::toStd(EnumTexts::rawValue(action))},
                       {"text", Json::toStd(text)}};
    // Without a payload the member is left out; a payload that has no JSON form makes the whole
    // button fail with that payload's error.
    if (payload) {
        auto written = payload->toJson();
        if (!written)
            return written.error();
        object["payload"] = std::move(written).value();
    }
    return object;
}

std::optional<AnyCodable> Button::replyPayload() const
{
    switch (action) {
    case ActionValue::Click:
        return AnyCodable(AnyCodable::Members{{QStringLiteral("id"), AnyCodable(id)}});
    case ActionValue::Ethereum:
        if (id == connectWalletId)
            return AnyCodable(AnyCodable::Elements{AnyCodable(QString())});
        return std::nullopt;
    case ActionValue::Phantom:
        if (id == connectWalletId)
            return AnyCodable(AnyCodable::Members{{QStringLiteral("publicKey"), AnyCodable(QString())}});
        return std::nullopt;
    case ActionValue::OpenURL:
    case ActionValue::Unknown:
        return std::nullopt;
    }
    // Reached only by a value outside the enum's listed members.
    return std::nullopt;
}

ChatMessageContent::Input ChatMessageContent::Input::fromJson(const Json::ObjectReader &reader)
{
    return {reader.required<QString>("placeholder")};
}

Json::Value ChatMessageContent::Input::toJson() const
{
    return {{"placeholder", Json::toStd(placeholder)}};
}

AnyCodable ChatMessageContent::Input::replyPayload(const QString &typed)
{
    return AnyCodable(AnyCodable::Members{{QStringLiteral("input"), AnyCodable(typed)}});
}

ChatMessageContent::Textarea ChatMessageContent::Textarea::fromJson(const Json::ObjectReader &reader)
{
    // rows is taken as any 64-bit integer; no range is checked here.
    return {reader.required<QString>("placeholder"), reader.required<qint64>("rows")};
}

Json::Value ChatMessageContent::Textarea::toJson() const
{
    return {{"placeholder", Json::toStd(placeholder)}, {"rows", rows}};
}

AnyCodable ChatMessageContent::Textarea::replyPayload(const QString &typed)
{
    return AnyCodable(AnyCodable::Members{{QStringLiteral("textarea"), AnyCodable(typed)}});
}

ChatMessageContent::Action ChatMessageContent::Action::fromJson(const Json::ObjectReader &reader)
{
    return {EnumTexts::fromRawValue<ActionValue>(reader.required<QString>("action"))
                .value_or(ActionValue::Unknown)};
}

Json::Value ChatMessageContent::Action::toJson() const
{
    return {{"action", Json::toStd(EnumTexts::rawValue(action))}};
}

// Missing or null members keep their defaults: empty title and text, no buttons or actions, and no
// input or textarea.
ChatMessageContent ChatMessageContent::fromJson(const Json::ObjectReader &reader)
{
    ChatMessageContent content;
    content.title = reader.optional<QString>("title");
    content.text = reader.optional<QString>("text");
    content.buttons = reader.optional<QList<Button>>("buttons");
    content.input = reader.optional<std::optional<Input>>("input");
    content.textarea = reader.optional<std::optional<Textarea>>("textarea");
    content.actions = reader.optional<QList<Action>>("actions");
    return content;
}

// The first button that fails to encode ends the whole record with its error; actions cannot fail.
// With no buttons or actions, those members are written as empty arrays rather than left out.
Result<Json::Value, AnyEncodingError> ChatMessageContent::toJson() const
{
    Json::Value buttonValues = Json::Value::array();
    for (const Button &button : buttons) {
        auto written = button.toJson();
        if (!written)
            return written.error();
        buttonValues.push_back(std::move(written).value());
    }
    Json::Value actionValues = Json::Value::array();
    for (const Action &action : actions)
        actionValues.push_back(action.toJson());

    Json::Value object{{"title", Json::toStd(title)},
                       {"text", Json::toStd(text)},
                       {"buttons", std::move(buttonValues)},
                       {"actions", std::move(actionValues)}};
    if (input)
        object["input"] = input->toJson();
    if (textarea)
        object["textarea"] = textarea->toJson();
    return object;
}
