/*
 * Formats numbers and text from patterns with numbered placeholders, and offers small string
 * helpers. FormatArgs finds each placeholder, FormatValue picks the path for the argument's type,
 * and Numeric applies the number format. Numeric works on the magnitude and adds the minus sign
 * last, so padding and digit grouping never have to deal with it. Integers stay in 64-bit form for
 * their digits, because a double could not hold them all.
 */
#include "platform/engine/format.h"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace brindle {

namespace {

// Expects bare digits without sign or point. A comma follows a digit when the count still to come
// is a multiple of three: "1234567" has 6 left after the 1 and 3 after the 4, giving "1,234,567".
std::string GroupThousands(const std::string& digits) {
    std::string out;
    int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        out += digits[i];
        int left = n - 1 - i;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    return out;
}

// Fixed-point text of |v| with `decimals` places, rounding half away from zero.
std::string FixedAbs(double v, int decimals) {
    double scale = std::pow(10.0, decimals);
    // Rounded before printing because printf usually takes an exact tie to the even digit: 2.5
    // with no decimals gives 3 here, where printf alone would give 2.
    double r = std::round(std::fabs(v) * scale) / scale;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, r);
    return buf;
}

// The same for an integer's magnitude, digit for digit: a double holds integers exactly only
// up to 2^53.
std::string FixedAbs(uint64_t magnitude, int decimals) {
    std::string s = std::to_string(magnitude);
    if (decimals > 0) s.append(1, '.').append(static_cast<size_t>(decimals), '0');
    return s;
}

std::string Numeric(double v, bool isInt, int64_t iv, std::string_view spec) {
    // Unsigned, so that the smallest int64 has a magnitude too.
    const uint64_t magnitude = iv < 0 ? 0 - static_cast<uint64_t>(iv) : static_cast<uint64_t>(iv);
    if (spec.empty()) {
        if (isInt) return std::to_string(iv);
        char buf[64];
        // Fifteen significant digits hide binary noise, so 0.1 + 0.2 prints as 0.3.
        std::snprintf(buf, sizeof buf, "%.15g", v);
        return buf;
    }
    char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(spec[0])));
    // A letter counts as a standard format only when it stands alone or a digit follows; anything
    // else is read as a custom pattern.
    bool standard = (kind == 'F' || kind == 'N' || kind == 'D') &&
                    (spec.size() == 1 || std::isdigit(static_cast<unsigned char>(spec[1])));
    if (standard) {
        // Without a number, D pads to no minimum width and F and N show two decimals.
        int n = spec.size() > 1 ? std::atoi(std::string(spec.substr(1)).c_str()) : (kind == 'D' ? 0 : 2);
        bool neg = isInt ? iv < 0 : v < 0;
        if (kind == 'D') {
            std::string d =
                isInt ? std::to_string(magnitude) : std::to_string(static_cast<int64_t>(std::fabs(v)));
            // Zeros go in before the sign, so the sign is not counted in the width: -42 with D5
            // gives "-00042".
            if (static_cast<int>(d.size()) < n) d.insert(0, static_cast<size_t>(n) - d.size(), '0');
            if (neg) d.insert(0, 1, '-');
            return d;
        }
        std::string s = isInt ? FixedAbs(magnitude, n) : FixedAbs(v, n);
        if (kind == 'N') {
            auto dot = s.find('.');
            std::string ip = s.substr(0, dot), fp = dot == std::string::npos ? "" : s.substr(dot);
            s = GroupThousands(ip) + fp;
        }
        // A value that rounds to zero loses its sign: -0.001 with F2 gives "0.00", not "-0.00".
        bool zero = s.find_first_not_of("0.,") == std::string::npos;
        if (neg && !zero) s.insert(0, 1, '-');
        return s;
    }
    // Custom pattern: zeros before the point give the minimum integer digits, zeros after it
    // the fixed decimals and hashes the optional ones.
    auto dot = spec.find('.');
    std::string_view ipat = spec.substr(0, dot);
    std::string_view fpat = dot == std::string_view::npos ? std::string_view{} : spec.substr(dot + 1);
    int minInt = 0, minDec = 0, maxDec = 0;
    bool group = false;
    // Only zeros and commas matter here; a '#' before the point has no effect of its own.
    for (char c : ipat) {
        if (c == '0') ++minInt;
        if (c == ',') group = true;
    }
    for (char c : fpat) {
        if (c == '0') {
            ++minDec;
            ++maxDec;
        }
        if (c == '#') ++maxDec;
    }
    double val = isInt ? static_cast<double>(iv) : v;
    // Formats with the most decimals allowed, then strips trailing zeros down to the required
    // ones. With "#,##0.##", 1234.5 becomes "1234.50", loses one zero and ends as "1,234.5".
    std::string s = isInt ? FixedAbs(magnitude, maxDec) : FixedAbs(val, maxDec);
    auto p = s.find('.');
    std::string ip = s.substr(0, p), fp = p == std::string::npos ? "" : s.substr(p + 1);
    while (static_cast<int>(fp.size()) > minDec && !fp.empty() && fp.back() == '0') fp.pop_back();
    // A pattern that asks for no integer digit drops a lone zero, so 0.5 with "#.##" gives ".5".
    if (ip == "0" && minInt == 0) ip.clear();
    // Padding comes before grouping so that the added zeros are grouped too: 7 with "0,000" gives
    // "0,007".
    if (static_cast<int>(ip.size()) < minInt) ip.insert(0, static_cast<size_t>(minInt) - ip.size(), '0');
    if (group) ip = GroupThousands(ip);
    std::string out = ip;
    if (!fp.empty()) out += "." + fp;
    // Zero with a pattern such as "#.##" has lost all its digits by now; it still prints as "0".
    if (out.empty()) out.assign(1, '0');
    bool zero = out.find_first_not_of("0.,") == std::string::npos;
    if (val < 0 && !zero) out.insert(0, 1, '-');
    return out;
}

}  // namespace

std::string FormatValue(const FormatArg& value, std::string_view spec) {
    // Text is returned as it is; a format given for it is ignored.
    if (auto* s = std::get_if<std::string>(&value)) return *s;
    if (auto* i = std::get_if<int64_t>(&value)) return Numeric(static_cast<double>(*i), true, *i, spec);
    return Numeric(std::get<double>(value), false, 0, spec);
}

// Placeholders have the form {index,width:format}, the last two parts optional; doubled braces
// stand for single ones. For "{0,6:F2}" and 3.14159 the piece is "3.14", and two spaces in front
// bring it to width 6.
std::string FormatArgs(std::string_view fmt, const std::vector<FormatArg>& args) {
    std::string out;
    out.reserve(fmt.size() + 16);
    for (size_t i = 0; i < fmt.size(); ++i) {
        char c = fmt[i];
        if (c == '{') {
            if (i + 1 < fmt.size() && fmt[i + 1] == '{') {
                out += '{';
                ++i;
                continue;
            }
            size_t close = fmt.find('}', i);
            // An opening brace that is never closed ends the parsing, and the rest is copied
            // unchanged.
            if (close == std::string_view::npos) {
                out += fmt.substr(i);
                break;
            }
            std::string_view body = fmt.substr(i + 1, close - i - 1);
            std::string_view spec;
            // The format is cut off before the comma is looked for, so the comma in "{0:#,##0}" is
            // not taken for a width.
            if (auto colon = body.find(':'); colon != std::string_view::npos) {
                spec = body.substr(colon + 1);
                body = body.substr(0, colon);
            }
            int width = 0;
            if (auto comma = body.find(','); comma != std::string_view::npos) {
                width = std::atoi(std::string(body.substr(comma + 1)).c_str());
                body = body.substr(0, comma);
            }
            size_t idx = static_cast<size_t>(std::atoi(std::string(body).c_str()));
            // An index outside the list gives empty text, not an error, and is still padded to the
            // width.
            std::string piece = idx < args.size() ? FormatValue(args[idx], spec) : std::string();
            int pad = std::abs(width) - static_cast<int>(piece.size());
            // A positive width aligns right, a negative one left; a longer piece is never cut.
            if (pad > 0) piece = width > 0 ? std::string(pad, ' ') + piece : piece + std::string(pad, ' ');
            out += piece;
            i = close;
        } else if (c == '}') {
            if (i + 1 < fmt.size() && fmt[i + 1] == '}') ++i;
            out += '}';
        } else {
            out += c;
        }
    }
    return out;
}

std::string ToLower(std::string_view s) {
    std::string r(s);
    // The cast matters: a negative char passed to tolower is undefined behaviour.
    for (auto& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

std::string ToUpper(std::string_view s) {
    std::string r(s);
    for (auto& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return std::string(s.substr(b, e - b));
}

std::vector<std::string> Split(std::string_view s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    // Runs one step past the end so that the last piece is emitted as well. Empty pieces are kept:
    // "a,,b" gives three, and empty input gives one empty string.
    for (size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == sep) {
            out.emplace_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    return out;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    // substr stops at the end of `s`, so a text shorter than the prefix simply compares unequal.
    return s.substr(0, prefix.size()) == prefix;
}

std::string ReplaceAll(std::string s, std::string_view from, std::string_view to) {
    // An empty search text would match at every position and the loop would never end.
    if (from.empty()) return s;
    size_t pos = 0;
    while ((pos = s.find(from, pos)) != std::string::npos) {
        s.replace(pos, from.size(), to);
        // Skips the inserted text, so replacing "a" with "aa" does not match its own output again.
        pos += to.size();
    }
    return s;
}

}  // namespace brindle
