/*
 * Checks that required any-value members are present, and wraps JSON that the client built itself.
 */
#include "chatjson.h"

namespace ChatJson
{

AnyCodable requiredAny(const Json::ObjectReader &reader, std::string_view field)
{
    // Only presence is tested, so a member holding JSON null is accepted and read as a null value.
    const Json::Value *member = reader.find(field);
    if (!member)
        Json::fail(reader.pathOf(field), QStringLiteral("required key is missing"));
    return AnyCodable::read(*member, reader.pathOf(field));
}

AnyCodable anyFromJson(const Json::Value &value)
{
    auto decoded = Json::decodeValue<AnyCodable>(value, Json::KeyStyle::Exact);
    // A decode failure yields an empty any-value rather than an error.
    return decoded ? std::move(decoded).value() : AnyCodable();
}

} // namespace ChatJson
