// A statement put together from its parts while the program is compiled, so that a number it
// holds can come from the enum that gives the number its meaning.
#pragma once

#include <cstddef>

namespace Marnu {

template <std::size_t Size>
struct SqlText
{
    char text[Size] = {};
};

// The parts one after another, in one text ending in a zero.
template <std::size_t... Sizes>
constexpr SqlText<(Sizes + ... + 1) - sizeof...(Sizes)> joinSql(const char (&...parts)[Sizes])
{
    SqlText<(Sizes + ... + 1) - sizeof...(Sizes)> joined;
    std::size_t at = 0;
    const auto append = [&joined, &at](const auto &part) {
        for (std::size_t i = 0; i + 1 < sizeof(part); ++i)
            joined.text[at++] = part[i];
    };
    (append(parts), ...);
    return joined;
}

template <auto Value>
constexpr char sqlDigit()
{
    static_assert(static_cast<int>(Value) >= 0 && static_cast<int>(Value) <= 9,
                  "one digit in the statement");
    return char('0' + static_cast<int>(Value));
}

// An enum's value as the digit a statement compares or returns.
template <auto Value>
inline constexpr char SqlDigit[] = {sqlDigit<Value>(), '\0'};

} // namespace Marnu
