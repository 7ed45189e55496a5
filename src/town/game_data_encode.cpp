/*
 * Turns the town record into a JSON tree or straight into the save file's bytes. Both routes go
 * through VisitFields, which hands over a name and a value; the overloads of ToJson or Write then
 * choose the form by C++ type and call one another for nested containers. The two families must
 * stay in step: a change to how one writes a type needs the same change in the other, or the dump
 * and the save stop agreeing. The byte route encodes the values first and puts them in key order
 * afterwards.
 */
#include "town/game_data_codec.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include <nlohmann/json.hpp>

#include "town/game_data_fields.h"

using game_data_fields::VisitFields;
using nlohmann::json;

namespace {

// ---- writing ----

json ToJson(int32_t v) {
    return v;
}
json ToJson(bool v) {
    return v;
}
json ToJson(float v) {
    return v;
}
json ToJson(const std::string& v) {
    return v;
}
json ToJson(const brindle::DateTime& v) {
    return v.isUnset() ? json(nullptr) : json(v.ToIso());
}

// Containers nest (a list of optional lists, a map of date-times), so each needs the others.
template <class T>
json ToJson(const std::optional<T>& v);
template <class T>
json ToJson(const std::vector<T>& v);
template <class T, size_t N>
json ToJson(const std::array<T, N>& v);
template <class T>
json ToJson(const std::map<int32_t, T>& m);

// An optional without a value becomes null, so a missing list (null) stays distinct from a list
// that is there but empty ([]).
template <class T>
json ToJson(const std::optional<T>& v) {
    return v ? ToJson(*v) : json(nullptr);
}

template <class T>
json ToJson(const std::vector<T>& v) {
    json a = json::array();
    for (const auto& item : v) a.push_back(ToJson(item));
    return a;
}

template <class T, size_t N>
json ToJson(const std::array<T, N>& v) {
    json a = json::array();
    for (const auto& item : v) a.push_back(ToJson(item));
    return a;
}

// JSON object keys are text, so the number 12 becomes the key "12".
template <class T>
json ToJson(const std::map<int32_t, T>& m) {
    json o = json::object();
    for (const auto& [key, value] : m) o[std::to_string(key)] = ToJson(value);
    return o;
}

// ---- the save file's bytes, written straight from the record ----
// The same bytes as json::to_cbor of GameDataToJson (keys in the order of a JSON object,
// shortest heads, float32 numbers), with no JSON tree in between.

class CborOut {
public:
    explicit CborOut(std::vector<uint8_t>& out) : out_(out) {}

    // The major type arrives already shifted into the top three bits, leaving the low five for the
    // count or for a marker of how many bytes follow. A text of 5 bytes starts with 0x65; an array
    // of 300 items starts with 0x99 0x01 0x2C.
    void Head(uint8_t major, uint64_t n) {
        if (n <= 0x17) {
            out_.push_back(static_cast<uint8_t>(major | n));
        } else if (n <= 0xFF) {
            out_.push_back(static_cast<uint8_t>(major | 0x18));
            Big(n, 1);
        } else if (n <= 0xFFFF) {
            out_.push_back(static_cast<uint8_t>(major | 0x19));
            Big(n, 2);
        } else if (n <= 0xFFFFFFFFull) {
            out_.push_back(static_cast<uint8_t>(major | 0x1A));
            Big(n, 4);
        } else {
            out_.push_back(static_cast<uint8_t>(major | 0x1B));
            Big(n, 8);
        }
    }
    // CBOR stores a negative number as -1 - v under its own major type: -500 becomes 499 and is
    // written 0x39 0x01 0xF3. That form cannot overflow even for the lowest int64_t, where a plain
    // -v would.
    void Int(int64_t v) {
        if (v >= 0)
            Head(0x00, static_cast<uint64_t>(v));
        else
            Head(0x20, static_cast<uint64_t>(-1 - v));
    }
    // The length counts bytes and not characters, so UTF-8 text needs no special care here.
    void Text(std::string_view s) {
        Head(0x60, s.size());
        out_.insert(out_.end(), s.begin(), s.end());
    }
    void Null() { out_.push_back(0xF6); }
    void Bool(bool b) { out_.push_back(b ? 0xF5 : 0xF4); }
    // NaN and the infinities take the three-byte half-precision form that json::to_cbor gives
    // them; a NaN's sign and payload are lost. Other values are written in single precision: 1.0f
    // is 0xFA 0x3F 0x80 0x00 0x00.
    void Float(float f) {
        if (std::isnan(f)) {
            out_.insert(out_.end(), {0xF9, 0x7E, 0x00});
        } else if (std::isinf(f)) {
            out_.insert(out_.end(), {0xF9, static_cast<uint8_t>(f > 0 ? 0x7C : 0xFC), 0x00});
        } else {
            uint32_t bits;
            std::memcpy(&bits, &f, sizeof bits);
            out_.push_back(0xFA);
            Big(bits, 4);
        }
    }
    std::vector<uint8_t>& bytes() { return out_; }

private:
    // CBOR wants the most significant byte first, whatever the machine's own byte order.
    void Big(uint64_t v, int n) {
        for (int i = n - 1; i >= 0; --i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    std::vector<uint8_t>& out_;
};

void Write(CborOut& c, int32_t v) {
    c.Int(v);
}
void Write(CborOut& c, bool v) {
    c.Bool(v);
}
void Write(CborOut& c, float v) {
    c.Float(v);
}
void Write(CborOut& c, const std::string& v) {
    c.Text(v);
}
void Write(CborOut& c, const brindle::DateTime& v) {
    if (v.isUnset())
        c.Null();
    else
        c.Text(v.ToIso());
}
template <class T>
void Write(CborOut& c, const std::optional<T>& v);
template <class T>
void Write(CborOut& c, const std::vector<T>& v);
template <class T, size_t N>
void Write(CborOut& c, const std::array<T, N>& v);
template <class T>
void Write(CborOut& c, const std::map<int32_t, T>& m);

template <class T>
void Write(CborOut& c, const std::optional<T>& v) {
    if (v)
        Write(c, *v);
    else
        c.Null();
}
template <class T>
void Write(CborOut& c, const std::vector<T>& v) {
    c.Head(0x80, v.size());
    for (const auto& item : v) Write(c, item);
}
template <class T, size_t N>
void Write(CborOut& c, const std::array<T, N>& v) {
    c.Head(0x80, N);
    for (const auto& item : v) Write(c, item);
}
template <class T>
void Write(CborOut& c, const std::map<int32_t, T>& m) {
    // A JSON object orders its keys as text ("10" before "9").
    std::vector<std::pair<std::string, const T*>> keyed;
    // The map runs in numeric order, which differs from text order: keys 2, 9 and 10 must go out
    // as "10", "2", "9". The pointers refer to values inside the map, so nothing is copied, and
    // they hold because the map is not changed here.
    keyed.reserve(m.size());
    for (const auto& [key, value] : m) keyed.emplace_back(std::to_string(key), &value);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    c.Head(0xA0, keyed.size());
    for (const auto& [key, value] : keyed) {
        c.Text(key);
        Write(c, *value);
    }
}
}  // namespace

json GameDataToJson(const GameData& data) {
    json o = json::object();
    VisitFields(data, [&](const char* name, const auto& field) { o[name] = ToJson(field); });
    return o;
}

std::vector<uint8_t> EncodeGameData(const GameData& data) {
    // The fields in the order a JSON object keeps its keys; each is written once into its own
    // stretch of one buffer, then the stretches are copied out in that order.
    std::vector<uint8_t> values;
    values.reserve(4096);
    CborOut c(values);
    struct Field {
        // A stretch is kept as offsets, because the buffer may move in memory as it grows and
        // would leave pointers or iterators dangling.
        const char* name;
        size_t begin, end;
    };
    std::vector<Field> fields;
    fields.reserve(64);
    VisitFields(data, [&](const char* name, const auto& field) {
        const size_t begin = values.size();
        Write(c, field);
        fields.push_back({name, begin, values.size()});
    });
    // Wrapped in string_view to compare the names' characters; comparing the bare pointers would
    // sort by address.
    std::sort(fields.begin(), fields.end(), [](const Field& a, const Field& b) {
        return std::string_view(a.name) < std::string_view(b.name);
    });
    std::vector<uint8_t> out;
    // An estimate of 24 bytes for a name with its head, plus the map's own head. A longer result
    // still works and costs a reallocation.
    out.reserve(values.size() + fields.size() * 24 + 4);
    CborOut o(out);
    // The map head states the number of pairs up front, so it has to match the pairs written
    // below: 49 fields give 0xB8 0x31.
    o.Head(0xA0, fields.size());
    for (const Field& f : fields) {
        o.Text(f.name);
        out.insert(out.end(), values.begin() + static_cast<std::ptrdiff_t>(f.begin),
                   values.begin() + static_cast<std::ptrdiff_t>(f.end));
    }
    return out;
}
