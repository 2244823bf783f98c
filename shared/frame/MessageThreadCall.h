#pragma once

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>

namespace velmora
{

/** A function run later on the message thread, asked for from any thread
    without waiting for it (as juce::AsyncUpdater does): requests made before
    it runs give one call.

    Unlike an AsyncUpdater, it may be destroyed on any thread: the destructor
    waits for a call that is running at that moment (and only then), and no
    call starts afterwards. The function must not destroy its owner.
*/
class MessageThreadCall
{
public:
    explicit MessageThreadCall (std::function<void()> functionToCall);
    ~MessageThreadCall();

    /** Posts the call unless it is already waiting to run. Takes the message
        queue's lock briefly: not for the audio thread.
    */
    void trigger();

private:
    struct Message final : juce::CallbackMessage
    {
        void messageCallback() override;

        juce::CriticalSection lock;             // held while the function runs
        std::function<void()> function;         // empty once the owner is gone
        std::atomic<bool> posted { false };
    };

    const juce::ReferenceCountedObjectPtr<Message> message;

    JUCE_DECLARE_NON_COPYABLE (MessageThreadCall)
};

} // namespace velmora
