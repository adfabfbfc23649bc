// A test bench: Unicorn's 74Kf with RAM and a UART around it. The caches are not modelled, so what
// the program asks of them is recorded instead.
#pragma once

#include "sim/uart.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct uc_struct;

namespace sim {

struct Event {
    enum Kind { cp0_write, ehb, cache, sync, character };

    Kind kind;
    uint32_t which = 0; // the CP0 register, plus 32 times its select; the cache operation
    uint32_t value = 0; // the word written; the cache operation's address

    bool operator==(const Event&) const = default;
};

struct Outcome {
    enum Ending { kernel_entered, halted, fault };

    Ending ending;
    uint32_t address;      // of the access for a bad access, otherwise of the instruction
    uint64_t instructions; // up to the end; Unicorn counts an annulled delay slot as executed
    std::string cause;     // of a fault
};

class Board {
public:
    static constexpr uint32_t ram_size = 64 << 20; // holds the largest image and workspace
    static constexpr uint8_t dirt = 0xd7;          // what RAM holds at first

    Board();
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    // RAM by its address in either window. Throws if the range is not all RAM.
    std::span<uint8_t> ram(uint32_t address, size_t size);

    // General registers, by number.
    [[nodiscard]] uint32_t gpr(uint32_t number) const;
    void set_gpr(uint32_t number, uint32_t value);

    // CP0 registers, by number. These run guest code, which takes k0: not for use during a run.
    uint32_t cp0(uint32_t number);
    void set_cp0(uint32_t number, uint32_t value);

    // Runs from `start` until control comes to the kernel's first byte, the program branches to
    // itself, or something goes wrong. Reaching `bound` instructions is a fault.
    Outcome run(uint32_t start, uint64_t bound);

    std::vector<Event> events;

    // Optional observers, called before the instruction or the store takes effect.
    std::function<void(char)> on_character;
    std::function<void(uint32_t address, uint32_t word)> on_instruction;
    std::function<void(uint32_t address)> on_store;

private:
    void map_uart();
    void add_hooks();
    void step(uint32_t address);
    [[nodiscard]] uint32_t effective_address(uint32_t word) const;
    void record(uint32_t word);
    void run_monitor(uint32_t word);
    void end(Outcome::Ending ending, uint32_t address, std::string cause = {});

    std::vector<uint8_t> ram_;
    std::unique_ptr<uc_struct, void (*)(uc_struct*)> cpu_;
    Uart uart_;

    uint32_t pc_ = 0;
    uint64_t instructions_ = 0;
    uint64_t bound_ = 0;
    std::optional<Outcome> outcome_;
};

} // namespace sim
