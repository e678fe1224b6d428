// The little language between braces in a picture's attributes. art/README.md describes it.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace assets {

using Value = std::variant<double, std::string>;

struct Variable {
    std::string name;
    Value value;
};

/// The variables in sight. A later one hides an earlier one of the same name.
using Scope = std::vector<Variable>;

/// Throws on bad syntax, an unknown name, or a result that is not a finite number.
double evaluate(std::string_view expression, const Scope& scope);

/// The text with each {expression} replaced by its value.
std::string interpolate(std::string_view text, const Scope& scope);

/// Adds the variables of a list such as "lift = sin(180*t); side = 'red'". Each may use those before it.
void define(std::string_view definitions, Scope& scope);

/// The numbers of a list such as "1-2,4,10-28".
std::vector<int> parseRanges(std::string_view list);

} // namespace assets
