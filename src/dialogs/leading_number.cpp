#include "dialogs/leading_number.h"

#include <clocale>
#include <cstdlib>
#include <string>

namespace dialogs {

namespace {
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_c_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The C locale reads "." as the decimal point whatever locale the program runs in.
locale_t c_locale() {
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return loc;
}

// The length of the decimal number at `pos`, or 0 when there is none.
std::size_t number_span(const std::string& s, std::size_t pos) {
    std::size_t i = pos;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    for (; i < s.size() && is_digit(s[i]); ++i) ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        for (; i < s.size() && is_digit(s[i]); ++i) ++digits;
    }
    if (digits == 0) return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        if (j < s.size() && is_digit(s[j])) {
            while (j < s.size() && is_digit(s[j])) ++j;
            i = j;
        }
    }
    return i - pos;
}
}  // namespace

double leading_number(const QString& text) {
    const std::string s = text.toStdString();
    std::size_t start = 0;
    while (start < s.size() && is_c_space(s[start])) ++start;
    const std::size_t length = number_span(s, start);
    if (length == 0) return 0;
    // Only the checked span reaches strtod, so no hexadecimal or "inf" form can slip in.
    const std::string number = s.substr(start, length);
    return strtod_l(number.c_str(), nullptr, c_locale());
}

}  // namespace dialogs
