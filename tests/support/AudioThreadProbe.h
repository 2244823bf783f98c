#pragma once

#include <cstddef>

namespace velmora::test
{

/** Watches the calling thread while it exists, as an audio thread is
    watched: every heap allocation (operator new, malloc, calloc, realloc,
    also inside JUCE and inside a loaded plug-in) and every mutex it takes.
    Other threads are not counted.
*/
class AudioThreadProbe
{
public:
    AudioThreadProbe() noexcept;
    ~AudioThreadProbe();

    std::size_t allocations() const noexcept;
    std::size_t locks() const noexcept;

    /** False in builds where mutexes cannot be watched (ThreadSanitizer owns them). */
    static bool watchesLocks() noexcept;

private:
    std::size_t allocationsAtStart, locksAtStart;

    AudioThreadProbe (const AudioThreadProbe&) = delete;
    AudioThreadProbe& operator= (const AudioThreadProbe&) = delete;
};

} // namespace velmora::test
