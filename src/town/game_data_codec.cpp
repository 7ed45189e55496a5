#include "town/game_data_codec.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string_view>

#include <nlohmann/json.hpp>

using nlohmann::json;
#include "town/game_data_fields.h"

using game_data_fields::VisitFields;

namespace {

// ---- reading ----
// Each reader either fills `out` or returns false with `error` holding the tail of the message
// (" must be ..."); callers prepend where they are, so the success path builds no strings.

bool IsValidUtf8(const std::string& s) {
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t len;
        uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + len > n) return false;
        for (size_t k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not text.
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
            cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

bool Read(const json& j, int32_t& out, std::string& error) {
    if (j.is_number_unsigned()) {
        const auto v = j.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
            error = " is out of the 32-bit integer range";
            return false;
        }
        out = static_cast<int32_t>(v);
        return true;
    }
    if (j.is_number_integer()) {
        const auto v = j.get<int64_t>();
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
            error = " is out of the 32-bit integer range";
            return false;
        }
        out = static_cast<int32_t>(v);
        return true;
    }
    error = " must be a 32-bit integer";
    return false;
}

bool Read(const json& j, float& out, std::string& error) {
    if (!j.is_number()) {
        error = " must be a number";
        return false;
    }
    const double v = j.get<double>();
    // A coin count of NaN or infinity would poison every later sum; a value beyond the float
    // range would become one.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) {
        error = " must be a finite number";
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

bool Read(const json& j, bool& out, std::string& error) {
    if (!j.is_boolean()) {
        error = " must be true or false";
        return false;
    }
    out = j.get<bool>();
    return true;
}

bool Read(const json& j, std::string& out, std::string& error) {
    if (!j.is_string()) {
        error = " must be a string";
        return false;
    }
    const auto& s = j.get_ref<const std::string&>();
    // Text that is not UTF-8 could not be shown or dumped again.
    if (!IsValidUtf8(s)) {
        error = " is not valid UTF-8 text";
        return false;
    }
    out = s;
    return true;
}

// Digits only, exactly `count` of them, from `pos`.
bool Digits(std::string_view s, size_t& pos, size_t count, int& value) {
    if (pos + count > s.size()) return false;
    value = 0;
    for (size_t k = 0; k < count; ++k) {
        const char c = s[pos + k];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    pos += count;
    return true;
}

bool Expect(std::string_view s, size_t& pos, char c) {
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
}

// "YYYY-MM-DDTHH:MM:SS" with an optional fraction of up to six digits, and nothing else: the
// exact form the writer produces. Four year digits, and not year 0, keep the date within the
// years the civil-date conversion can hold.
std::optional<brindle::DateTime> ParseLocalIso(std::string_view s) {
    size_t pos = 0;
    int y, mo, d, h, mi, sec;
    if (!Digits(s, pos, 4, y) || y < brindle::DateTime::kMinYear || !Expect(s, pos, '-') ||
        !Digits(s, pos, 2, mo) || !Expect(s, pos, '-') || !Digits(s, pos, 2, d) || !Expect(s, pos, 'T') ||
        !Digits(s, pos, 2, h) || !Expect(s, pos, ':') || !Digits(s, pos, 2, mi) || !Expect(s, pos, ':') ||
        !Digits(s, pos, 2, sec))
        return std::nullopt;
    int64_t micros = 0;
    if (pos < s.size() && s[pos] == '.') {
        ++pos;
        size_t fracDigits = 0;
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9' && fracDigits < 7) {
            micros = micros * 10 + (s[pos] - '0');
            ++pos;
            ++fracDigits;
        }
        if (fracDigits == 0 || fracDigits > 6) return std::nullopt;
        for (size_t k = fracDigits; k < 6; ++k) micros *= 10;
    }
    if (pos != s.size()) return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || sec > 59) return std::nullopt;
    const auto t = brindle::DateTime::FromCivil(y, mo, d, h, mi, sec);
    // February 30th and the like roll over into another date: refuse them.
    if (t.year() != y || t.month() != mo || t.day() != d) return std::nullopt;
    return brindle::DateTime::FromMicros(t.micros() + micros);
}

bool Read(const json& j, brindle::DateTime& out, std::string& error) {
    if (j.is_null()) {
        out = brindle::DateTime();
        return true;
    }
    if (!j.is_string()) {
        error = " must be a local date-time text or null";
        return false;
    }
    auto parsed = ParseLocalIso(j.get_ref<const std::string&>());
    if (!parsed) {
        error = " is not a date-time of the form YYYY-MM-DDTHH:MM:SS[.ffffff]";
        return false;
    }
    out = *parsed;
    return true;
}

template <class T>
bool Read(const json& j, std::vector<T>& out, std::string& error);
template <class T, size_t N>
bool Read(const json& j, std::array<T, N>& out, std::string& error);
template <class T>
bool Read(const json& j, std::map<int32_t, T>& out, std::string& error);

template <class T>
bool Read(const json& j, std::optional<T>& out, std::string& error) {
    if (j.is_null()) {
        out.reset();
        return true;
    }
    T value{};
    if (!Read(j, value, error)) return false;
    out = std::move(value);
    return true;
}

template <class T>
bool Read(const json& j, std::vector<T>& out, std::string& error) {
    if (!j.is_array()) {
        error = " must be a list";
        return false;
    }
    std::vector<T> items;
    items.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        T item{};
        if (!Read(j[i], item, error)) {
            error = "[" + std::to_string(i) + "]" + error;
            return false;
        }
        items.push_back(std::move(item));
    }
    out = std::move(items);
    return true;
}

template <class T, size_t N>
bool Read(const json& j, std::array<T, N>& out, std::string& error) {
    if (!j.is_array() || j.size() != N) {
        error = " must be a list of exactly " + std::to_string(N) + " entries";
        return false;
    }
    std::array<T, N> items{};
    for (size_t i = 0; i < N; ++i) {
        if (!Read(j[i], items[i], error)) {
            error = "[" + std::to_string(i) + "]" + error;
            return false;
        }
    }
    out = items;
    return true;
}

bool ParseKey(const std::string& key, int32_t& out) {
    const char* first = key.data();
    const char* last = key.data() + key.size();
    if (first != last && *first == '+') return false;
    auto [ptr, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && ptr == last && !key.empty();
}

template <class T>
bool Read(const json& j, std::map<int32_t, T>& out, std::string& error) {
    if (!j.is_object()) {
        error = " must be a map";
        return false;
    }
    std::map<int32_t, T> items;
    for (auto it = j.begin(); it != j.end(); ++it) {
        int32_t key = 0;
        if (!ParseKey(it.key(), key)) {
            error = " has the key \"" + it.key() + "\", which is not a decimal 32-bit integer";
            return false;
        }
        T value{};
        if (!Read(it.value(), value, error)) {
            error = "[\"" + it.key() + "\"]" + error;
            return false;
        }
        items.emplace(key, std::move(value));
    }
    out = std::move(items);
    return true;
}

// ---- CBOR well-formedness ----
// The library's CBOR reader recurses once per nesting level, so a damaged file of a few
// kilobytes of nested-array bytes could exhaust the stack. This walk checks the structure
// iteratively first: definite lengths fit in the bytes left, nesting stays shallow, no tags,
// exactly one item and nothing after it.

constexpr size_t kMaxNesting = 32;

bool CheckCbor(std::span<const uint8_t> b, std::string& error) {
    struct Frame {
        uint64_t left;  // items still to come; unused when indefinite
        bool indefinite;
    };
    std::vector<Frame> stack;
    size_t pos = 0;
    bool haveTop = false;
    auto fail = [&](const std::string& why) {
        error = "the file is not well-formed CBOR (" + why + " at byte " + std::to_string(pos) + ")";
        return false;
    };
    while (true) {
        // Pop every container that has received all its items.
        while (!stack.empty() && !stack.back().indefinite && stack.back().left == 0) stack.pop_back();
        if (stack.empty() && haveTop) break;
        if (pos >= b.size()) return fail(b.empty() ? "the file is empty" : "it ends too early");
        const uint8_t ib = b[pos++];
        const int major = ib >> 5;
        const int ai = ib & 31;
        if (ib == 0xFF) {
            if (stack.empty() || !stack.back().indefinite) return fail("unexpected break");
            stack.pop_back();
            continue;
        }
        uint64_t arg = 0;
        bool indefinite = false;
        if (ai < 24) {
            arg = static_cast<uint64_t>(ai);
        } else if (ai <= 27) {
            const size_t n = size_t{1} << (ai - 24);
            if (b.size() - pos < n) return fail("it ends too early");
            for (size_t k = 0; k < n; ++k) arg = (arg << 8) | b[pos + k];
            pos += n;
        } else if (ai == 31 && major >= 2 && major <= 5) {
            indefinite = true;
        } else {
            return fail("reserved value");
        }
        haveTop = true;
        // Every item, a container included, counts once toward its parent when it starts.
        if (!stack.empty() && !stack.back().indefinite) --stack.back().left;
        switch (major) {
            case 0:
            case 1:
                break;
            case 2:
            case 3:
                if (indefinite) {
                    // Chunks of the same kind, each definite, until the break.
                    while (true) {
                        if (pos >= b.size()) return fail("it ends too early");
                        const uint8_t cb = b[pos++];
                        if (cb == 0xFF) break;
                        if ((cb >> 5) != major || (cb & 31) > 27) return fail("bad text chunk");
                        uint64_t len = cb & 31;
                        if (len >= 24) {
                            const size_t n = size_t{1} << (len - 24);
                            if (b.size() - pos < n) return fail("it ends too early");
                            len = 0;
                            for (size_t k = 0; k < n; ++k) len = (len << 8) | b[pos + k];
                            pos += n;
                        }
                        if (len > b.size() - pos) return fail("a text is longer than the file");
                        pos += static_cast<size_t>(len);
                    }
                } else {
                    if (arg > b.size() - pos) return fail("a text is longer than the file");
                    pos += static_cast<size_t>(arg);
                }
                break;
            case 4:
            case 5: {
                if (stack.size() >= kMaxNesting) return fail("nesting too deep");
                uint64_t items = arg;
                if (!indefinite) {
                    // Each item takes at least one byte.
                    if (items > b.size() - pos || (major == 5 && items > (b.size() - pos) / 2))
                        return fail("a list is longer than the file");
                    if (major == 5) items *= 2;
                }
                // A definite empty container is complete at once and is popped next round.
                stack.push_back({items, indefinite});
                break;
            }
            case 6:
                return fail("tagged item");
            case 7:
                if (ai == 24 && arg < 32) return fail("bad simple value");
                break;
        }
    }
    if (pos != b.size()) return fail("extra bytes after the record");
    return true;
}

const char* TypeName(const json& j) {
    switch (j.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "a boolean";
        case json::value_t::string:
            return "a string";
        case json::value_t::array:
            return "a list";
        case json::value_t::binary:
            return "binary data";
        case json::value_t::object:
            return "a map";
        default:
            return "a number";
    }
}

}  // namespace

bool GameDataFromJson(const json& j, GameData& out, std::string& error) {
    if (!j.is_object()) {
        error = std::string("not a GameData: it holds ") + TypeName(j) + ", not a record";
        return false;
    }
    GameData data;
    bool ok = true;
    VisitFields(data, [&](const char* name, auto& field) {
        if (!ok) return;
        using T = std::decay_t<decltype(field)>;
        auto it = j.find(name);
        if (it == j.end()) {
            // Written before the field existed: it reads as zero, false, empty or null, not as
            // a fresh record's value, so the migration can tell an old record from a new one.
            field = T{};
            return;
        }
        std::string why;
        if (!Read(*it, field, why)) {
            error = std::string("not a GameData: ") + name + why;
            ok = false;
        }
    });
    if (!ok) return false;
    out = std::move(data);
    return true;
}

bool DecodeGameData(std::span<const uint8_t> bytes, GameData& out, std::string& error) {
    if (!CheckCbor(bytes, error)) return false;
    json j;
    try {
        j = json::from_cbor(bytes.begin(), bytes.end(), /*strict=*/true, /*allow_exceptions=*/false);
    } catch (const std::exception& e) {
        error = std::string("the file is not readable CBOR (") + e.what() + ")";
        return false;
    }
    if (j.is_discarded()) {
        error = "the file is not readable CBOR";
        return false;
    }
    return GameDataFromJson(j, out, error);
}
