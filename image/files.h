// Whole files in and out. Both throw std::runtime_error with a message for the user.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

std::vector<uint8_t> read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, std::span<const uint8_t> bytes);
