/*
 * Copies machine code into fresh pages, makes them read-and-execute, and returns them under a
 * shared pointer whose deleter releases them. Both platform branches take the same steps with
 * their own system calls. A failure at any step frees what was already taken and returns nullptr.
 */
#include "machine/CodeMemory.h"

#include <cstring>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#endif

namespace elvix {

#ifdef _WIN32

std::shared_ptr<const void> ExecutableCopy(const std::uint8_t* bytes, std::size_t size) {
    void* memory = VirtualAlloc(nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (memory == nullptr) return nullptr;
    std::memcpy(memory, bytes, size);
    DWORD was = 0;
    if (!VirtualProtect(memory, size, PAGE_EXECUTE_READ, &was) ||
        !FlushInstructionCache(GetCurrentProcess(), memory, size)) {
        VirtualFree(memory, 0, MEM_RELEASE);
        return nullptr;
    }
    return {memory, [](const void* m) { VirtualFree(const_cast<void*>(m), 0, MEM_RELEASE); }};
}

#else

std::shared_ptr<const void> ExecutableCopy(const std::uint8_t* bytes, std::size_t size) {
    void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return nullptr;
    std::memcpy(memory, bytes, size);
    if (mprotect(memory, size, PROT_READ | PROT_EXEC) != 0) {
        munmap(memory, size);
        return nullptr;
    }
    // The deleter captures the size because munmap needs the mapping's length, whereas VirtualFree
    // with MEM_RELEASE takes 0.
    return {memory, [size](const void* m) { munmap(const_cast<void*>(m), size); }};
}

#endif

}  // namespace elvix
