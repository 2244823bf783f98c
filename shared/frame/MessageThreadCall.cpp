#include "MessageThreadCall.h"

namespace velmora
{

MessageThreadCall::MessageThreadCall (std::function<void()> functionToCall)
    : message (new Message())
{
    message->function = std::move (functionToCall);
}

MessageThreadCall::~MessageThreadCall()
{
    // The message may still be queued: it outlives this object and then finds
    // nothing to call.
    const juce::ScopedLock sl (message->lock);
    message->function = nullptr;
}

void MessageThreadCall::trigger()
{
    if (! message->posted.exchange (true) && ! message->post())
        message->posted = false;
}

void MessageThreadCall::Message::messageCallback()
{
    // Cleared first: a request made while the function runs posts it again.
    posted = false;

    const juce::ScopedLock sl (lock);

    if (function)
        function();
}

} // namespace velmora
