#pragma once

#include <string>
#include <string_view>

/// RFC 4648, padded, on one line.
std::string base64(std::string_view bytes);

/// RFC 3986: safe as a path segment and as a query value.
std::string percentEncoded(std::string_view text);

/// The query text of a search or a count. A limit or skip of 0 and an empty sort are left out.
std::string searchQueryText(std::string_view query, int limit = 0, std::string_view sort = {}, int skip = 0);

/// The text with every occurrence of a secret replaced by "***", so that it can be logged.
std::string blankedOut(std::string text, std::string_view secret);
