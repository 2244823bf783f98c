// The timers each window runs, and at what interval: the level and gain
// meters poll the processor every 33 ms, the automation buttons every 250 ms,
// Echor's tempo display every 200 ms, Scopio's window takes frames every
// 33 ms and the Mac edition's window copies the parameters every 200 ms.
// The other windows run none.

#include "support/EditorScene.h"

#include <map>

namespace velmora::test
{

namespace
{
    const std::vector<int> dynamicsWindow { 33, 33, 33, 250 };    // two level meters, the central meter, the automation buttons

    const std::map<juce::String, std::vector<int>> intervalsByProduct {
        { "sibo", dynamicsWindow }, { "squeezel", dynamicsWindow }, { "ceilor", dynamicsWindow },
        { "thumpa", dynamicsWindow }, { "zingo", dynamicsWindow },
        { "pekko", {} }, { "bandwick", {} }, { "swayla", {} }, { "standin", {} },
        { "echor", { 200 } },
        { "scopio", { 33 } },
        { "swaylamac", { 200 } },
    };

    std::string listed (const std::vector<int>& intervals)
    {
        if (intervals.empty())
            return "none";

        juce::StringArray texts;

        for (auto interval : intervals)
            texts.add (juce::String (interval) + " ms");

        return texts.joinIntoString (", ").toStdString();
    }
}

class EditorTimers : public ::testing::TestWithParam<BuiltProduct>
{
};

TEST_P (EditorTimers, RunAtTheirIntervals)
{
    const auto& product = GetParam();
    const auto expected = intervalsByProduct.find (product.target);
    ASSERT_NE (expected, intervalsByProduct.end()) << "no timer intervals written down for " << product.name;

    OpenedEditor opened (product);
    ASSERT_NE (opened.editor, nullptr);

    std::vector<int> running;

    for (auto* timer : timersOf (*opened.editor))
        if (timer->isTimerRunning())
            running.push_back (timer->getTimerInterval());

    std::sort (running.begin(), running.end());
    auto wanted = expected->second;
    std::sort (wanted.begin(), wanted.end());

    EXPECT_EQ (running, wanted) << product.name << "'s window runs timers of " << listed (running)
                                << ", where it should run " << listed (wanted);
}

INSTANTIATE_TEST_SUITE_P (EveryProduct, EditorTimers, ::testing::ValuesIn (builtProducts()), ProductTestName());

} // namespace velmora::test
