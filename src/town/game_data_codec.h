// The town record as JSON (field names as keys; what `dump-state` prints and `set` edits) and
// as the save file's bytes (CBOR of that JSON). Reading is tolerant of absent fields, which
// read as zero, false, empty or null, and strict on types: a present field of the wrong type
// makes the whole input "not a GameData".
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "town/game_data.h"

nlohmann::json GameDataToJson(const GameData& data);

// On success replaces `out` whole and returns true; on failure leaves `out` untouched and says
// which field is wrong in `error` ("houseLevels[3] must be a 32-bit integer").
bool GameDataFromJson(const nlohmann::json& json, GameData& out, std::string& error);

std::vector<uint8_t> EncodeGameData(const GameData& data);

// Decodes save-file bytes. Bytes that are not well-formed CBOR (truncated, padded, nested
// absurdly deep, ...) or not a GameData are refused with the reason in `error`.
bool DecodeGameData(std::span<const uint8_t> bytes, GameData& out, std::string& error);
