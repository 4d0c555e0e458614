#pragma once

// Small pieces shared by the chat records: any-value members, which may hold JSON null, and the
// conversion of a record's JSON into the any-value a message holds as its content.

#include "anycodable.h"
#include "jsoncoding.h"

#include <string_view>

namespace ChatJson
{

// A member that must be present; any JSON value, null included, is accepted.
AnyCodable requiredAny(const Json::ObjectReader &reader, std::string_view field);

// The any-value holding a JSON value the client built itself.
AnyCodable anyFromJson(const Json::Value &value);

// Reads a JSON value as a record; a value that does not fit gives an empty record.
template <typename T> T recordOrEmpty(const AnyCodable &value)
{
    const auto json = value.toJson();
    if (!json)
        return T{};
    auto decoded = Json::decodeValue<T>(json.value(), Json::KeyStyle::Exact);
    return decoded ? std::move(decoded).value() : T{};
}

} // namespace ChatJson
