#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace service {

/// A field has one of the values or, when negated, none of them.
struct Condition {
    std::string field; ///< names of letters, digits and '_', joined by dots
    std::vector<std::string> values;
    bool negated = false;

    bool operator==(const Condition&) const = default;
};

/// All of the conditions hold.
using Query = std::vector<Condition>;

/// Throws a Refusal unless the text is empty or follows this grammar:
///
///     query     = '{' [ field ':' condition { ',' field ':' condition } ] '}'
///     condition = value | '{' $in ':' '[' [ value { ',' value } ] ']' '}' | '{' $ne ':' value '}'
///     value     = text | '{' $oid ':' text '}'
///
/// A text stands in single or double quotes, and a backslash in it takes the next character as it is. Fields and
/// operators may be quoted or bare.
Query parseQuery(std::string_view text);

} // namespace service
