#include "chatmessagecontent.h"

#include <array>
#include <utility>

using Button = ChatMessageContent::Button;

static const std::array<std::pair<Button::ActionValue, const char *>, 5> buttonActionValues{{
    {Button::ActionValue::OpenURL, "open_url"},
    {Button::ActionValue::Click, "click"},
    {Button::ActionValue::Ethereum, "ethereum"},
    {Button::ActionValue::Phantom, "phantom"},
    {Button::ActionValue::Unknown, "unknown"},
}};

static const char *const openBrowserValue = "open_browser";
static const char *const unknownValue = "unknown";
static const QString connectWalletId = QStringLiteral("connect_wallet");

Button::ActionValue Button::actionFromJsonValue(const QString &value)
{
    for (const auto &[action, text] : buttonActionValues) {
        if (value == QLatin1String(text))
            return action;
    }
    return ActionValue::Unknown;
}

QString Button::jsonValue(ActionValue action)
{
    for (const auto &[candidate, text] : buttonActionValues) {
        if (candidate == action)
            return QString::fromLatin1(text);
    }
    return QString::fromLatin1(unknownValue);
}

Button Button::fromJson(const Json::ObjectReader &reader)
{
    Button button;
    button.id = reader.required<QString>("id");
    button.action = actionFromJsonValue(reader.required<QString>("action"));
    button.text = reader.required<QString>("text");
    button.payload = reader.optional<std::optional<AnyCodable>>("payload");
    return button;
}

Result<Json::Value, AnyEncodingError> Button::toJson() const
{
    Json::Value object{
        {"id", Json::toStd(id)}, {"action", Json::toStd(jsonValue(action))}, {"text", Json::toStd(text)}};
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
    const QString value = reader.required<QString>("action");
    return {value == QLatin1String(openBrowserValue) ? ActionValue::OpenBroswer : ActionValue::Unknown};
}

Json::Value ChatMessageContent::Action::toJson() const
{
    return {{"action", action == ActionValue::OpenBroswer ? openBrowserValue : unknownValue}};
}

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
