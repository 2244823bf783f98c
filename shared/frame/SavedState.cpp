#include "SavedState.h"
#include "ParameterNodes.h"
#include "StateReader.h"

namespace velmora
{

SavedState::SavedState (const juce::AudioProcessorValueTreeState& parameterState)
    : parameters (parameterState),
      tree (parameterState.state.createCopy())
{
    // The value-tree state writes values into its tree only when flushing;
    // a new one has flushed its defaults already.
    takeCurrentParameterValues (tree, parameters);
}

juce::ValueTree SavedState::copy() const
{
    const juce::ScopedLock sl (lock);

    auto saved = tree.createCopy();
    takeCurrentParameterValues (saved, parameters);
    return saved;
}

std::vector<juce::AudioProcessorParameter*> SavedState::restore (juce::ValueTree restored)
{
    std::vector<juce::AudioProcessorParameter*> moved;

    const juce::ScopedLock sl (lock);

    // No NaN, infinity or out-of-range value reaches a parameter, and no id
    // that would have to be converted; a value that is no number keeps the
    // current one, as it stands under this lock.
    screenParameterValues (restored, parameters);

    for (const auto& [parameter, value] : valuesGivenBy (restored, parameters))
    {
        if (value == currentValueOf (*parameter))
            continue;

        parameter->setValue (parameter->convertTo0to1 (value));
        moved.push_back (parameter);
    }

    addMissingParameterNodes (restored, parameters);
    tree = std::move (restored);
    return moved;
}

juce::var SavedState::getProperty (const juce::Identifier& name) const
{
    const juce::ScopedLock sl (lock);
    return tree.getProperty (name);
}

void SavedState::setProperty (const juce::Identifier& name, const juce::var& value)
{
    const juce::ScopedLock sl (lock);
    tree.setProperty (name, value, nullptr);
}

void SavedState::appendChild (const juce::ValueTree& child)
{
    const juce::ScopedLock sl (lock);
    tree.appendChild (child, nullptr);
}

} // namespace velmora
