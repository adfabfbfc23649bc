#include "sim/board.h"

#include "boot/memory_map.h"

#include <unicorn/unicorn.h>

#include <cstring>
#include <endian.h>
#include <stdexcept>

namespace sim {
namespace {

constexpr uint32_t page_size = 0x1000;
constexpr uint32_t monitor_page = 0x1fc00000;

// Instruction words, and the masks that pick out their fixed bits.
constexpr uint32_t branch_to_itself = 0x1000ffff;
constexpr uint32_t ehb_word = 0x000000c0;
constexpr uint32_t sync_word = 0x0000000f, sync_mask = 0xfffff83f;
constexpr uint32_t cache_word = 0xbc000000, cache_mask = 0xfc000000;
constexpr uint32_t store_word = 0xa0000000, store_mask = 0xe0000000; // CACHE matches too
constexpr uint32_t mtc0_word = 0x40800000, mtc0_mask = 0xffe00000;
constexpr uint32_t mfc0_word = 0x40000000;
constexpr uint32_t k0 = 26;

constexpr uint32_t physical(uint32_t address) {
    return address & 0x1fffffff;
}

constexpr uint32_t register_field(uint32_t word, uint32_t lowest_bit) {
    return word >> lowest_bit & 31;
}

void check(uc_err error) {
    if (error != UC_ERR_OK) {
        throw std::runtime_error(std::string("Unicorn: ") + uc_strerror(error));
    }
}

uc_engine* open_cpu() {
    uc_engine* cpu = nullptr;
    check(uc_open(UC_ARCH_MIPS, static_cast<uc_mode>(UC_MODE_MIPS32 | UC_MODE_BIG_ENDIAN), &cpu));
    check(uc_ctl_set_cpu_model(cpu, UC_CPU_MIPS32_74KF));
    return cpu;
}

Board& board_of(void* user_data) {
    return *static_cast<Board*>(user_data);
}

} // namespace

Board::Board() : ram_(ram_size, dirt), cpu_(open_cpu(), [](uc_engine* cpu) { uc_close(cpu); }) {
    check(uc_mem_map_ptr(cpu_.get(), 0, ram_size, UC_PROT_ALL, ram_.data()));
    check(uc_mem_map(cpu_.get(), monitor_page, page_size, UC_PROT_READ | UC_PROT_EXEC));
    map_uart();
    add_hooks();
}

void Board::map_uart() {
    const auto load = [](uc_engine*, uint64_t offset, unsigned size, void* self) -> uint64_t {
        Board& board = board_of(self);
        const std::optional<uint32_t> value = board.uart_.load(uint32_t(offset), size);
        if (!value) {
            board.end(Outcome::fault, UART_ADDRESS + uint32_t(offset), "the UART refused a load");
        }
        return value.value_or(0);
    };
    const auto store = [](uc_engine*, uint64_t offset, unsigned size, uint64_t value, void* self) {
        Board& board = board_of(self);
        if (!board.uart_.store(uint32_t(offset), size)) {
            board.end(Outcome::fault, UART_ADDRESS + uint32_t(offset), "the UART refused a store");
            return;
        }
        board.events.push_back({Event::character, 0, uint32_t(value)});
        if (board.on_character) {
            board.on_character(char(value));
        }
    };
    check(uc_mmio_map(cpu_.get(), Uart::physical_address, page_size, load, this, store, this));
}

void Board::add_hooks() {
    const auto add = [this](int type, auto* callback, uint64_t first, uint64_t last) {
        uc_hook hook = 0;
        check(uc_hook_add(cpu_.get(), &hook, type, reinterpret_cast<void*>(callback), this, first,
                          last));
    };
    const auto instruction = [](uc_engine*, uint64_t address, uint32_t, void* self) {
        board_of(self).step(uint32_t(address));
    };
    const auto bad_access = [](uc_engine*, uc_mem_type, uint64_t at, int, int64_t, void* self) {
        board_of(self).end(Outcome::fault, uint32_t(at), "an access to nothing on this board");
        return false;
    };
    add(UC_HOOK_CODE, +instruction, 0, UINT64_MAX);
    add(UC_HOOK_MEM_INVALID, +bad_access, 0, UINT64_MAX);
}

std::span<uint8_t> Board::ram(uint32_t address, size_t size) {
    if (physical(address) + size > ram_size) {
        throw std::out_of_range("the range lies outside the board's RAM");
    }
    return std::span(ram_).subspan(physical(address), size);
}

uint32_t Board::gpr(uint32_t number) const {
    uint32_t value = 0;
    check(uc_reg_read(cpu_.get(), UC_MIPS_REG_0 + int(number), &value));
    return value;
}

void Board::set_gpr(uint32_t number, uint32_t value) {
    check(uc_reg_write(cpu_.get(), UC_MIPS_REG_0 + int(number), &value));
}

uint32_t Board::cp0(uint32_t number) {
    run_monitor(mfc0_word | k0 << 16 | number << 11);
    return gpr(k0);
}

void Board::set_cp0(uint32_t number, uint32_t value) {
    set_gpr(k0, value);
    run_monitor(mtc0_word | k0 << 16 | number << 11);
}

// Executes one instruction outside RAM, where nothing is counted or recorded.
void Board::run_monitor(uint32_t word) {
    // Each instruction has a place of its own, so that none meets another's cached translation.
    const bool writes = (word & mtc0_mask) == mtc0_word;
    const uint32_t place = monitor_page + 16 * register_field(word, 11) + (writes ? 8 : 0);
    const uint32_t bytes = htobe32(word);
    check(uc_mem_write(cpu_.get(), place, &bytes, sizeof bytes));
    check(uc_emu_start(cpu_.get(), UNCACHED_WINDOW + place, UNCACHED_WINDOW + place + 4, 0, 0));
}

Outcome Board::run(uint32_t start, uint64_t bound) {
    pc_ = start;
    instructions_ = 0;
    bound_ = bound;
    outcome_.reset();
    const uc_err error = uc_emu_start(cpu_.get(), start, 0, 0, 0);
    end(Outcome::fault, pc_, error == UC_ERR_OK ? "the processor stopped" : uc_strerror(error));
    return *outcome_;
}

void Board::step(uint32_t address) {
    if (outcome_ || physical(address) >= ram_size) {
        return;
    }
    pc_ = address;
    uint32_t word = 0;
    std::memcpy(&word, &ram_[physical(address)], sizeof word);
    word = be32toh(word);

    // A run may start where the kernel will, so only a later arrival there enters it.
    if (address == KERNEL_LOAD_ADDRESS && instructions_ != 0) {
        end(Outcome::kernel_entered, address);
    } else if (word == branch_to_itself) {
        end(Outcome::halted, address);
    } else if (instructions_ == bound_) {
        end(Outcome::fault, address, "still running at the instruction bound");
    } else {
        ++instructions_;
        record(word);
        if (on_instruction) {
            on_instruction(address, word);
        }
    }
}

uint32_t Board::effective_address(uint32_t word) const {
    return gpr(register_field(word, 21)) + uint32_t(int16_t(word));
}

// Unicorn runs CACHE and SYNC as no-ops and hides most of CP0, so instructions are read as they go.
void Board::record(uint32_t word) {
    if ((word & cache_mask) == cache_word) {
        events.push_back({Event::cache, register_field(word, 16), effective_address(word)});
    } else if ((word & mtc0_mask) == mtc0_word) {
        const uint32_t target = register_field(word, 11) + 32 * (word & 7);
        events.push_back({Event::cp0_write, target, gpr(register_field(word, 16))});
    } else if ((word & sync_mask) == sync_word) {
        events.push_back({Event::sync, register_field(word, 6)});
    } else if (word == ehb_word) {
        events.push_back({Event::ehb});
    } else if ((word & store_mask) == store_word && on_store) {
        on_store(effective_address(word));
    }
}

// The first ending of a run stands.
void Board::end(Outcome::Ending ending, uint32_t address, std::string cause) {
    if (!outcome_) {
        outcome_ = {ending, address, instructions_, std::move(cause)};
        uc_emu_stop(cpu_.get());
    }
}

} // namespace sim
