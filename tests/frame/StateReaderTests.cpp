/*
 * Checks how saved states are read, screened and loaded, from well-formed streams to damaged and
 * oversized ones. Bytes and the helpers on top of it make the streams; readStateTree turns a
 * stream into a tree or into nothing; screenParameterValues corrects parameter values inside a
 * tree; the loading tests go through a processor's setStateInformation. JUCE's own reader is the
 * reference for accepted streams, with identical() and differenceBetween() comparing kinds and
 * bits. The loading tests compare maps of parameter values, so a refused state must leave the
 * values from before the load.
 */
#include "SiboAudioProcessor.h"
#include "frame/StateReader.h"
#include "support/HostDriver.h"
#include "support/DynamicsTimer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <map>

namespace velmora::test
{

namespace
{
    using juce::var;
    using juce::ValueTree;

    constexpr auto nan = std::numeric_limits<double>::quiet_NaN();
    constexpr auto infinity = std::numeric_limits<double>::infinity();

    //==============================================================================
    /** Builds a stream byte by byte, for inputs JUCE's writer would never make. */
    class Bytes
    {
    public:
        // Takes ints so that bytes such as 0xff can be listed without a narrowing error; each is
        // cut down to one byte here.
        Bytes& raw (std::initializer_list<int> bytes)    { for (auto b : bytes) out.writeByte ((char) b); return *this; }
        // Writes the terminating NUL as well, which is how a type or property name ends in the
        // stream.
        Bytes& name (const char* text)                   { out.write (text, std::strlen (text) + 1); return *this; }
        // Leaves the NUL out, for names that run into the end of the data.
        Bytes& text (const char* text)                   { out.write (text, std::strlen (text)); return *this; }
        // JUCE's compressed int: a byte giving the number of value bytes, its top bit set for a
        // negative number, then the value with the lowest byte first. 300 becomes 02 2c 01, and 0
        // is the single byte 00.
        Bytes& count (int n)                             { out.writeCompressedInt (n); return *this; }
        // A var is written as a compressed length, a kind byte and a payload, the length counting
        // the kind byte too. A void is just the length 0.
        Bytes& value (const var& v)                      { v.writeToStream (out); return *this; }
        Bytes& tree (const ValueTree& t)                 { t.writeToStream (out); return *this; }
        // Appends the bytes as they are, with no length in front, so finished pieces can be
        // joined.
        Bytes& block (const juce::MemoryBlock& b)        { out << b; return *this; }
        // One zero byte reads as a void var, as a count of 0 or as plain filler, depending on
        // where it stands.
        Bytes& zeros (int n)                             { out.writeRepeatedByte (0, (size_t) n); return *this; }

        // Returns a copy, so the result of a chain on a temporary Bytes outlives that temporary.
        juce::MemoryBlock get() const                    { return out.getMemoryBlock(); }
        size_t size() const                              { return out.getDataSize(); }

    private:
        // The chained calls append here in the order they are written, so a chain reads like the
        // stream it makes.
        juce::MemoryOutputStream out;
    };

    juce::MemoryBlock fromHex (const char* hex)
    {
        juce::MemoryBlock block;
        block.loadFromHexString (hex);
        return block;
    }

    juce::MemoryBlock toBytes (const ValueTree& tree)
    {
        return Bytes().tree (tree).get();
    }

    // Without limits given, the defaults of StateReaderLimits apply. An empty optional means the
    // stream was refused.
    std::optional<ValueTree> read (const juce::MemoryBlock& block, const StateReaderLimits& limits = {})
    {
        return readStateTree (block.getData(), block.getSize(), limits);
    }

    //==============================================================================
    enum class Kind { isVoid, undefined, integer, integer64, boolean, real, string, binary, array, other };

    // What matches none of these tests, such as an object or a method, becomes `other`, which
    // identical() does not accept even against itself.
    Kind kindOf (const var& v)
    {
        if (v.isVoid())        return Kind::isVoid;
        if (v.isUndefined())   return Kind::undefined;
        if (v.isInt())         return Kind::integer;
        if (v.isInt64())       return Kind::integer64;
        if (v.isBool())        return Kind::boolean;
        if (v.isDouble())      return Kind::real;
        if (v.isString())      return Kind::string;
        if (v.isBinaryData())  return Kind::binary;
        if (v.isArray())       return Kind::array;
        return Kind::other;
    }

    /** Same kind and same value, bit for bit (var's own == converts between
        kinds and never finds NaN equal).
    */
    bool identical (const var& a, const var& b)
    {
        // Comparing kinds first keeps the conversions below from hiding a difference: an int 1 and
        // a true would be equal once converted. Past this point both sides hold the same kind, so
        // the casts read what is stored.
        if (kindOf (a) != kindOf (b))
            return false;

        switch (kindOf (a))
        {
            case Kind::integer:    return (int) a == (int) b;
            case Kind::integer64:  return (juce::int64) a == (juce::int64) b;
            case Kind::boolean:    return (bool) a == (bool) b;
            case Kind::string:     return a.toString() == b.toString();
            case Kind::binary:
            {
                // Not MemoryBlock's ==: for two empty blocks it hands memcmp null pointers.
                const auto& x = *a.getBinaryData();
                const auto& y = *b.getBinaryData();
                return x.getSize() == y.getSize() && (x.isEmpty() || std::memcmp (x.getData(), y.getData(), x.getSize()) == 0);
            }

            case Kind::real:
            {
                const double x = a, y = b;
                // Compares the bits, so a NaN matches the same NaN, and neither -0 and 0 nor NaN
                // and -NaN are taken for each other.
                return std::memcmp (&x, &y, sizeof (double)) == 0;
            }

            case Kind::array:
            {
                const auto& x = *a.getArray();
                const auto& y = *b.getArray();

                if (x.size() != y.size())
                    return false;

                // Recursing, rather than using the array's own ==, keeps the rules on kind and
                // bits for elements at any depth.
                for (int i = 0; i < x.size(); ++i)
                    if (! identical (x[i], y[i]))
                        return false;

                return true;
            }

            case Kind::isVoid:
            case Kind::undefined:  return true;
            case Kind::other:      return false;
        }

        return false;
    }

    /** The first difference between two trees (types, property names in
        order, values as identical() sees them, children), or an empty string.
    */
    std::string differenceBetween (const ValueTree& a, const ValueTree& b, const std::string& path = "root")
    {
        if (a.isValid() != b.isValid())
            return path + ": validity";

        if (a.getType() != b.getType())
            return path + ": type " + a.getType().toString().toStdString() + " vs " + b.getType().toString().toStdString();

        // The counts must agree before the loop, which walks both trees by one index; a property
        // found in b alone would otherwise go unnoticed.
        if (a.getNumProperties() != b.getNumProperties())
            return path + ": number of properties";

        for (int i = 0; i < a.getNumProperties(); ++i)
        {
            const auto name = a.getPropertyName (i);

            if (name != b.getPropertyName (i))
                return path + ": property " + std::to_string (i) + " name";

            if (! identical (a.getProperty (name), b.getProperty (name)))
                return path + ": property " + name.toString().toStdString() + " value";
        }

        if (a.getNumChildren() != b.getNumChildren())
            return path + ": number of children";

        for (int i = 0; i < a.getNumChildren(); ++i)
        {
            // The path grows by a child index at each level, so "root/1/0: type ..." points to the
            // first child of the root's second child. The search goes depth first and stops at the
            // first difference.
            const auto difference = differenceBetween (a.getChild (i), b.getChild (i), path + "/" + std::to_string (i));

            if (! difference.empty())
                return difference;
        }

        return {};
    }

    //==============================================================================
    ValueTree param (const var& id, const var& value)
    {
        ValueTree child ("PARAM");
        // setProperty returns the tree, which allows the chain; the nullptr means that no undo
        // manager records the change. id is a var, so tests can pass ids that are not strings.
        child.setProperty ("id", id, nullptr).setProperty ("value", value, nullptr);
        return child;
    }

    ValueTree treeOf (const char* type, std::initializer_list<ValueTree> children)
    {
        ValueTree tree (type);

        // Copying a ValueTree copies a handle, not the node, so the nodes appended are the
        // caller's own. A change made later through the caller's handle shows in this tree, and a
        // node can have just one parent.
        for (auto child : children)
            tree.appendChild (child, nullptr);

        return tree;
    }

    /** A chain of trees, the root being level 1. */
    ValueTree nestedTrees (int levels)
    {
        ValueTree root ("T");
        // last is a second handle that walks down the chain. Assigning to it points it at another
        // node and leaves root where it is.
        auto last = root;

        for (int i = 1; i < levels; ++i)
        {
            ValueTree child ("T");
            last.appendChild (child, nullptr);
            last = child;
        }

        return root;
    }

    /** An int inside the given number of arrays. */
    var nestedArrays (int levels)
    {
        // With 0 levels the result is the bare int, with 3 it is [[[7]]]. The int itself is not a
        // level.
        var v (7);

        for (int i = 0; i < levels; ++i)
        {
            juce::Array<var> outer;
            outer.add (v);
            v = outer;
        }

        return v;
    }

    /** Arrays nested by hand from the inside out (JUCE's writer recurses). */
    juce::MemoryBlock stateWithArraysNested (int levels)
    {
        // Starts from a void, the byte 00, and wraps it from the inside out because each length
        // has to be known before it is written. The first turn gives the payload 01 01 00 (a count
        // of 1, then the void) and the element 01 04 07 01 01 00: length 4, the array kind 7, the
        // payload.
        juce::MemoryBlock element = Bytes().count (0).get();

        for (int i = 0; i < levels; ++i)
        {
            const auto payload = Bytes().count (1).block (element).get();
            element = Bytes().count (1 + (int) payload.getSize()).raw ({ 7 }).block (payload).get();
        }

        return Bytes().name ("S").count (1).name ("a").block (element).count (0).get();
    }

    juce::MemoryBlock stateWithTreesNested (int levels)
    {
        Bytes bytes;

        // An outer tree is a name, no properties and a child count of 1, with its child following
        // directly. Nothing closes a tree afterwards, so a loop can write thousands of levels
        // without recursion.
        for (int i = 1; i < levels; ++i)
            bytes.name ("T").count (0).count (1);

        return bytes.name ("T").count (0).count (0).get();
    }

    /** A var array of the given number of voids, by hand (to count items exactly). */
    juce::MemoryBlock voidArrayBytes (int numElements)
    {
        // Each element is one zero byte. For 100000 elements the count takes 4 bytes, so the
        // payload is 100004 bytes and the length in front of the kind byte says 100005.
        const auto payload = Bytes().count (numElements).zeros (numElements).get();
        return Bytes().count (1 + (int) payload.getSize()).raw ({ 7 }).block (payload).get();
    }

    /** A tree with the given number of properties, each a void under its own name. */
    juce::MemoryBlock stateWithProperties (int numProperties)
    {
        Bytes bytes;
        bytes.name ("S").count (numProperties);

        // The names must differ, since a repeated one is refused for that reason alone. With the
        // root the tree holds numProperties + 1 countable items.
        for (int i = 0; i < numProperties; ++i)
            bytes.name (("p" + std::to_string (i)).c_str()).count (0);

        return bytes.count (0).get();
    }

    /** A tree that repeats the property name "a" with the given two values. */
    juce::MemoryBlock stateRepeatingAName (const var& first, const var& second)
    {
        // Has to be written by hand: setting a name twice on a ValueTree replaces the first value
        // instead of storing a second.
        return Bytes().name ("S").count (2).name ("a").value (first).name ("a").value (second).count (0).get();
    }

    /** "S" with one PARAM { id = "depth", value = <the given bytes> }. */
    juce::MemoryBlock stateWithValue (const juce::MemoryBlock& valueBytes)
    {
        // The bytes go in as they are, and must bring their own length. The value sits in a child,
        // so an array there starts one level deeper than on the root.
        return Bytes().name ("S").count (0).count (1)
                      .name ("PARAM").count (2).name ("id").value ("depth").name ("value").block (valueBytes)
                      .count (0).get();
    }

    /** "S" whose property count is the given bytes, followed by one property. */
    juce::MemoryBlock stateWithPropertyCount (std::initializer_list<int> countBytes)
    {
        // What follows the count is fixed: a void property "a" and a child count of 0. Only a
        // count of 1 agrees with it.
        return Bytes().name ("S").raw (countBytes).name ("a").count (0).count (0).get();
    }

    /** "S" whose child count is the given bytes, followed by one child. */
    juce::MemoryBlock stateWithChildCount (std::initializer_list<int> countBytes)
    {
        // What follows is a single PARAM without properties or children, so here too only a count
        // of 1 agrees.
        return Bytes().name ("S").count (0).raw (countBytes).name ("PARAM").count (0).count (0).get();
    }

    /** A var's bytes: its length as JUCE writes it, then the given kind and payload. */
    juce::MemoryBlock valueBytes (int numBytes, std::initializer_list<int> kindAndPayload)
    {
        // numBytes is what the stream claims, not what is measured: the kind byte plus the
        // payload. An int of four bytes needs 5; passing 100 with four bytes following makes a
        // value that runs past its data.
        return Bytes().count (numBytes).raw (kindAndPayload).get();
    }

    /** A var's bytes, the length included, as given. */
    juce::MemoryBlock rawValueBytes (std::initializer_list<int> bytes)
    {
        // For lengths that count() cannot produce from an int in the normal way, such as one cut
        // off from its value or written with the sign bit.
        return Bytes().raw (bytes).get();
    }

    //==============================================================================
    /** Sibo with its timer stopped, prepared as a host prepares it. */
    struct Sibo
    {
        Sibo()
        {
            prepareWithTimerByHand (processor);
        }

        std::map<juce::String, float> parameterValues() const
        {
            std::map<juce::String, float> values;

            for (auto* p : processor.getParameters())
            {
                // Casting to a reference throws std::bad_cast for a parameter of another class, so
                // such a parameter cannot drop out of the comparison unseen.
                const auto id = dynamic_cast<juce::RangedAudioParameter&> (*p).getParameterID();
                // These are the values in the parameter's own units, not 0 to 1. Keyed by ID, the
                // maps of two instances can be compared with ==.
                values[id] = processor.valueTreeState.getRawParameterValue (id)->load();
            }

            return values;
        }

        float value (const juce::String& id) const
        {
            return processor.valueTreeState.getRawParameterValue (id)->load();
        }

        /** The value a host setting `v` ends up with, on the parameter's grid. */
        float onGrid (const juce::String& id, float v) const
        {
            // snapToLegalValue both clamps to the range and rounds to the interval, so expected
            // values carry the same rounding as a parameter that has been set.
            return HostDriver::parameter (processor, id).getNormalisableRange().snapToLegalValue (v);
        }

        void load (const juce::MemoryBlock& block)
        {
            processor.setStateInformation (block.getData(), (int) block.getSize());
        }

        juce::MemoryBlock save()
        {
            juce::MemoryBlock block;
            processor.getStateInformation (block);
            return block;
        }

        bool nextBlockIsFinite()
        {
            // Sends real audio through the processor, because a bad number taken from a state may
            // show up only in the output samples and not in the parameter values.
            auto buffer = makeSine<float> (2, 512, 0.5, 6000.0);
            HostDriver::process (processor, buffer);

            for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
                for (int i = 0; i < buffer.getNumSamples(); ++i)
                    if (! std::isfinite (buffer.getSample (ch, i)))
                        return false;

            return true;
        }

        SiboAudioProcessor processor;
    };

    /** Every parameter of Sibo away from its default. */
    void changeEveryParameter (SiboAudioProcessor& processor)
    {
        // ValidStatesLoadExactlyAsWithJucesReader fails for any parameter that ends up at its
        // default, so a parameter added to the processor needs an entry here with a value away
        // from its default.
        const std::pair<const char*, float> settings[] = {
            { "inputgain", 2.0f }, { "outputgain", 0.5f }, { "threshold", 0.1234f }, { "highpasshz", 7.25f },
            { "depth", 6.5f }, { "dynamics", 0.55f }, { "mode", 1.0f }, { "bypass", 1.0f }, { "hostmeter", 0.5f } };

        for (auto [id, value] : settings)
            HostDriver::setParameter (processor, id, value);
    }

    // The source instance goes away on return and only the bytes leave, so nothing but the saved
    // state can reach the instance that loads it.
    juce::MemoryBlock savedSiboState (bool everyParameterChanged)
    {
        Sibo source;

        if (everyParameterChanged)
            changeEveryParameter (source.processor);

        return source.save();
    }

    /** Scopio's shape: a root property and an empty child after the PARAMs. */
    ValueTree scopioShapedTree()
    {
        auto tree = treeOf ("Scopio", { param ("inputgain", 1.5), param ("outputgain", 0.75) });
        tree.setProperty ("pluginScale", 1.25, nullptr);
        tree.appendChild (ValueTree ("pluginScale"), nullptr);
        return tree;
    }

    template <typename Function>
    double secondsTaken (Function&& function)
    {
        // steady_clock does not jump when the system time is set, so the difference is real
        // elapsed time.
        const auto start = std::chrono::steady_clock::now();
        function();
        return std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
    }
}

//==============================================================================
TEST (StateReader, WellFormedStatesReadExactlyAsJucesReaderReadsThem)
{
    const auto siboDefaults = savedSiboState (false);
    const auto siboChanged = savedSiboState (true);

    struct Case { std::string what; juce::MemoryBlock bytes; };
    // The spare length bytes are legal though JUCE's writer would not make them: 02 01 00 is a
    // count of 1 in two bytes, and 04 00 00 00 00 is a 0 in four. In the unknown kind, length 4
    // covers the kind byte 0x42 and the three bytes to be skipped.
    std::vector<Case> cases {
        { "Sibo at its defaults", siboDefaults },
        { "Sibo with every parameter changed", siboChanged },
        { "Scopio's root property and empty child", toBytes (scopioShapedTree()) },
        { "another product's state", toBytes (treeOf ("Squeezel", { param ("inputgain", 2.0), param ("ratio", 4.0) })) },
        { "bytes after the tree", Bytes().block (siboChanged).raw ({ 0xff, 0x04, 0xff, 0xff, 0xff, 0x7f }).get() },
        { "trees nested to the depth limit", toBytes (nestedTrees (StateReaderLimits().maxDepth)) },
        { "counts with spare length bytes", Bytes().name ("S").raw ({ 0x02, 0x01, 0x00 }).name ("a").value (1)
                                                   .raw ({ 0x04, 0, 0, 0, 0 }).get() },
        { "an undefined value", stateWithValue (valueBytes (1, { 9 })) },
        { "a value of an unknown kind, skipped by its length", stateWithValue (valueBytes (4, { 0x42, 1, 2, 3 })) },
        { "an undefined value with a payload", stateWithValue (valueBytes (3, { 9, 0, 0 })) },
        { "a string of no bytes but its NUL", stateWithValue (valueBytes (2, { 5, 0 })) },
    };

    // Every kind of var, as a property of a PARAM child and of the root.
    const juce::uint8 someBytes[] = { 0, 1, 0xff, 0, 0x80 };
    juce::Array<var> mixed { var(), 1, juce::int64 (-2), true, 2.5, "three", var (juce::MemoryBlock (someBytes, 2)) };

    // The deepest arrays leave 2 levels for the trees around them, the root and its PARAM, which
    // brings the total to exactly maxDepth. On the root the same value lies one level higher.
    const std::pair<const char*, var> values[] = {
        { "void", var() },
        { "undefined", var::undefined() },
        { "int 0", 0 }, { "int -1", -1 },
        { "int min", std::numeric_limits<int>::min() }, { "int max", std::numeric_limits<int>::max() },
        { "int64 min", std::numeric_limits<juce::int64>::min() }, { "int64 max", std::numeric_limits<juce::int64>::max() },
        { "true", true }, { "false", false },
        { "double 0", 0.0 }, { "double -0", -0.0 }, { "double 1.5", 1.5 },
        { "smallest subnormal", std::numeric_limits<double>::denorm_min() },
        { "largest double", std::numeric_limits<double>::max() },
        { "NaN", nan }, { "-NaN", -nan }, { "infinity", infinity }, { "-infinity", -infinity },
        { "empty string", juce::String() }, { "ASCII string", "pluginScale" },
        { "multi-byte string", juce::String (juce::CharPointer_UTF8 ("Gr\xc3\xbc\xc3\x9f" "e \xe2\x88\x86 \xf0\x9d\x84\x9e \xed\xa0\x80")) },
        { "empty binary", var (juce::MemoryBlock()) },
        { "binary with zero bytes", var (juce::MemoryBlock (someBytes, sizeof (someBytes))) },
        { "empty array", var (juce::Array<var>()) },
        { "array of every kind", var (mixed) },
        { "array of arrays", var (juce::Array<var> { var (mixed), var (juce::Array<var>()), nestedArrays (3) }) },
        { "arrays nested to the depth limit", nestedArrays (StateReaderLimits().maxDepth - 2) },    // in a child
    };

    for (const auto& [what, value] : values)
    {
        // The value is placed twice, in a child and on the root, so both paths through the reader
        // meet it.
        auto tree = treeOf ("Sibo", { param ("depth", value) });
        tree.setProperty ("p", value, nullptr);
        cases.push_back ({ std::string ("value: ") + what, toBytes (tree) });
    }

    for (const auto& c : cases)
    {
        // JUCE's reader supplies the expected tree. It has to be valid, or two invalid trees would
        // pass as equal.
        const auto expected = ValueTree::readFromData (c.bytes.getData(), c.bytes.getSize());
        ASSERT_TRUE (expected.isValid()) << c.what;

        const auto tree = read (c.bytes);
        ASSERT_TRUE (tree.has_value()) << c.what;
        EXPECT_EQ (differenceBetween (*tree, expected), "") << c.what;
    }
}

// Accepted and refused streams stand side by side, often one byte apart, so a refusal can be put
// down to that one difference. What is accepted must also read as JUCE reads it.
TEST (StateReader, ReadsAcceptableStreamsAndRefusesMalformedOnes)
{
    struct Case { const char* what; juce::MemoryBlock bytes; bool accepted; };

    // The byte rules behind the counts: 81 01 is -1, 80 is a negative number without value bytes,
    // 04 ff ff ff ff is 4294967295 and so above INT_MAX, and a first byte of 05 asks for more
    // value bytes than an int has. For values the length must fit the kind: 5 for an int, 9 for a
    // double, 1 for a bool. An array must use its payload exactly: length 4 with 07 01 01 00 fits,
    // while length 5 with one more zero leaves a byte over and length 3 cuts off the element.
    const Case cases[] = {
        // Counts.
        { "one property, as counted",             stateWithPropertyCount ({ 0x01, 0x01 }), true },
        { "more properties than the data holds",  stateWithPropertyCount ({ 0x01, 0x02 }), false },
        { "2^31-1 properties",                    fromHex ("5369626f0004ffffff7f"), false },
        { "negative property count",              stateWithPropertyCount ({ 0x81, 0x01 }), false },
        { "INT_MIN property count",               stateWithPropertyCount ({ 0x84, 0, 0, 0, 0x80 }), false },
        { "negative zero property count",         stateWithPropertyCount ({ 0x80 }), false },
        { "property count of five bytes",         stateWithPropertyCount ({ 0x05, 1, 0, 0, 0, 0 }), false },
        { "property count above INT_MAX",         stateWithPropertyCount ({ 0x04, 0xff, 0xff, 0xff, 0xff }), false },
        { "one child, as counted",                stateWithChildCount ({ 0x01, 0x01 }), true },
        { "more children than the data holds",    stateWithChildCount ({ 0x01, 0x02 }), false },
        { "2^30 children",                        fromHex ("5369626f00000400000040"), false },
        { "INT_MAX children",                     stateWithChildCount ({ 0x04, 0xff, 0xff, 0xff, 0x7f }), false },
        { "negative child count",                 stateWithChildCount ({ 0x81, 0x01 }), false },
        { "INT_MIN child count",                  stateWithChildCount ({ 0x84, 0, 0, 0, 0x80 }), false },
        { "count cut short by the end",           Bytes().name ("S").count (0).raw ({ 0x02, 0x01 }).get(), false },

        // Names.
        { "unterminated type",                    Bytes().text ("Sibo").get(), false },
        { "empty type",                           Bytes().raw ({ 0, 0, 0 }).get(), false },
        { "empty child type",                     Bytes().name ("S").count (0).count (1).raw ({ 0, 0, 0 }).get(), false },
        { "empty property name",                  Bytes().name ("S").count (1).raw ({ 0 }).value (1).count (0).get(), false },
        { "unterminated property name",           Bytes().name ("S").count (1).text ("value").get(), false },
        { "type that is not UTF-8",               Bytes().raw ({ 0xff, 0 }).count (0).count (0).get(), false },
        { "overlong NUL in a name",               Bytes().raw ({ 'a', 0xc0, 0x80, 0 }).count (0).count (0).get(), false },
        { "name cut inside a character",          Bytes().raw ({ 'a', 0xe2, 0x82, 0 }).count (0).count (0).get(), false },
        { "name beyond U+10FFFF",                 Bytes().raw ({ 0xf4, 0x90, 0x80, 0x80, 0 }).count (0).count (0).get(), false },
        { "name at U+10FFFF",                     Bytes().raw ({ 0xf4, 0x8f, 0xbf, 0xbf, 0 }).count (0).count (0).get(), true },

        // Values.
        { "int of four bytes",                    stateWithValue (valueBytes (5, { 1, 1, 2, 3, 4 })), true },
        { "int of three bytes",                   stateWithValue (valueBytes (4, { 1, 1, 2, 3 })), false },
        { "int of five bytes",                    stateWithValue (valueBytes (6, { 1, 1, 2, 3, 4, 5 })), false },
        { "double of eight bytes",                stateWithValue (valueBytes (9, { 4, 0, 0, 0, 0, 0, 0, 0xf8, 0x7f })), true },
        { "double of four bytes",                 stateWithValue (valueBytes (5, { 4, 0, 0, 0xc0, 0x7f })), false },
        { "int64 of seven bytes",                 stateWithValue (valueBytes (8, { 6, 1, 2, 3, 4, 5, 6, 7 })), false },
        { "bool with a payload",                  stateWithValue (valueBytes (2, { 2, 0 })), false },
        { "negative value length",                stateWithValue (rawValueBytes ({ 0x81, 0x01, 2 })), false },
        { "INT_MIN value length",                 stateWithValue (rawValueBytes ({ 0x84, 0, 0, 0, 0x80, 4 })), false },
        { "value longer than the data",           stateWithValue (valueBytes (100, { 8, 1, 2, 3 })), false },
        { "binary claiming INT_MAX bytes",        stateWithValue (rawValueBytes ({ 0x04, 0xff, 0xff, 0xff, 0x7f, 8 })), false },
        { "string with its NUL",                  stateWithValue (valueBytes (4, { 5, 'a', 'b', 0 })), true },
        { "string without its NUL",               stateWithValue (valueBytes (3, { 5, 'a', 'b' })), false },
        { "string of no bytes at all",            stateWithValue (valueBytes (1, { 5 })), false },
        { "string with an inner NUL",             stateWithValue (valueBytes (4, { 5, 'a', 0, 0 })), false },
        { "string that is not UTF-8",             stateWithValue (valueBytes (4, { 5, 0xc3, 0x28, 0 })), false },
        { "string cut inside a character",        stateWithValue (valueBytes (4, { 5, 0xe2, 0x82, 0 })), false },

        // Arrays.
        { "array of one void",                    stateWithValue (valueBytes (4, { 7, 0x01, 0x01, 0 })), true },
        { "array count beyond its payload",       stateWithValue (valueBytes (4, { 7, 0x01, 0x03, 0 })), false },
        { "array shorter than its payload",       stateWithValue (valueBytes (5, { 7, 0x01, 0x01, 0, 0 })), false },
        { "array element beyond its payload",     stateWithValue (valueBytes (3, { 7, 0x01, 0x01, 0 })), false },
        { "array without a count",                stateWithValue (valueBytes (1, { 7 })), false },
        { "negative array count",                 stateWithValue (valueBytes (4, { 7, 0x81, 0x01, 0 })), false },
        { "INT_MIN array count",                  stateWithValue (valueBytes (6, { 7, 0x84, 0, 0, 0, 0x80 })), false },

        // Depth and size.
        { "trees nested to the depth limit",      stateWithTreesNested (StateReaderLimits().maxDepth), true },
        { "trees nested one level too deep",      stateWithTreesNested (StateReaderLimits().maxDepth + 1), false },
        { "trees nested 5000 deep",               stateWithTreesNested (5000), false },
        { "arrays nested to the depth limit",     stateWithArraysNested (StateReaderLimits().maxDepth - 1), true },
        { "arrays nested one level too deep",     stateWithArraysNested (StateReaderLimits().maxDepth), false },
        { "arrays nested 5000 deep",              stateWithArraysNested (5000), false },
        // The root and its properties count against the limit; array elements only against the size.
        { "trees and properties up to the limit", stateWithProperties (StateReaderLimits().maxTreesAndProperties - 1), true },
        { "one property more than the limit",     stateWithProperties (StateReaderLimits().maxTreesAndProperties), false },
        { "an array of 100000 elements",          stateWithValue (voidArrayBytes (100000)), true },

        // Repeated names (JUCE's writer never repeats one; its reader compares the two values).
        { "distinct property names",              Bytes().name ("S").count (2).name ("a").value (1).name ("b").value (1).count (0).get(), true },
        { "a property name repeated",             stateRepeatingAName (1, 1), false },
        { "a name repeated with empty binaries",  stateRepeatingAName (juce::MemoryBlock(), juce::MemoryBlock()), false },
        { "a name repeated with a string and NaN in arrays",
          stateRepeatingAName (juce::Array<var> { "x" }, juce::Array<var> { nan }), false },
        { "a tree ending within the size limit",  stateWithValue (Bytes().count (1 << 19).raw ({ 8 }).zeros ((1 << 19) - 1).get()), true },
        { "a tree ending beyond the size limit",  stateWithValue (Bytes().count (2 << 20).raw ({ 8 }).zeros ((2 << 20) - 1).get()), false },
    };

    for (const auto& c : cases)
    {
        const auto tree = read (c.bytes);
        // An ASSERT, because the tree is dereferenced below and that needs an optional with a
        // value. Refused streams stop here, having no tree to compare.
        ASSERT_EQ (tree.has_value(), c.accepted) << c.what;

        if (c.accepted)
        {
            EXPECT_EQ (differenceBetween (*tree, ValueTree::readFromData (c.bytes.getData(), c.bytes.getSize())), "") << c.what;
        }
    }
}

TEST (StateReader, RefusesEveryTruncationOfARealState)
{
    const auto state = savedSiboState (true);
    // The whole state must read first; otherwise the refusals below would say nothing about the
    // cuts.
    ASSERT_TRUE (read (state).has_value());

    // Counts and lengths come before what they announce, so a prefix one byte short still promises
    // something that is not there. Length 0 is included.
    for (size_t length = 0; length < state.getSize(); ++length)
        EXPECT_FALSE (readStateTree (state.getData(), length).has_value()) << length << " of " << state.getSize();

    // A null pointer has to be refused even when the size claims there is data.
    EXPECT_FALSE (readStateTree (nullptr, 100).has_value());
}

TEST (StateReader, LimitsAreInclusive)
{
    // Sets all three limits at once, so a case does not depend on the defaults.
    const auto withLimits = [] (size_t maxBytes, int maxDepth, int maxTreesAndProperties)
    {
        StateReaderLimits limits;
        limits.maxBytes = maxBytes;
        limits.maxDepth = maxDepth;
        limits.maxTreesAndProperties = maxTreesAndProperties;
        return limits;
    };

    // Effectively switches the item limit off, so cases about bytes or depth cannot fail because
    // of it.
    const auto big = std::numeric_limits<int>::max();
    const auto state = savedSiboState (true);
    // The block is 100 bytes longer than the limit used with it, yet must be accepted: maxBytes
    // measures the bytes the tree takes up, not the size of the block.
    const auto withTrailingBytes = Bytes().block (state).zeros (100).get();

    // Root, 2 children with 2 properties each, and an array of 3 on the root: 1 + 1 + 2 + 4 trees and properties.
    auto items = treeOf ("S", { param ("a", 1.0), param ("b", 2.0) });
    // The array counts as the one property that holds it. If its three elements counted as well,
    // the total would be 11 and the limit of 8 would refuse this tree.
    items.setProperty ("list", juce::Array<var> { 1, 2, 3 }, nullptr);

    struct Case { const char* what; juce::MemoryBlock bytes; StateReaderLimits limits; bool accepted; };
    // Most limits come in pairs, one that just fits and one a single step too small. The root is
    // level 1, so with a depth limit of 4 it can hold 3 nested arrays but not 4.
    const Case cases[] = {
        { "state of exactly the size limit",        state, withLimits (state.getSize(), 32, big), true },
        { "state one byte over the size limit",     state, withLimits (state.getSize() - 1, 32, big), false },
        { "bytes after the tree past the limit",    withTrailingBytes, withLimits (state.getSize(), 32, big), true },
        { "trees at the depth limit",               toBytes (nestedTrees (4)), withLimits (1000, 4, big), true },
        { "trees one level too deep",               toBytes (nestedTrees (5)), withLimits (1000, 4, big), false },
        { "arrays at the depth limit",              toBytes (ValueTree ("S").setProperty ("a", nestedArrays (3), nullptr)), withLimits (1000, 4, big), true },
        { "arrays one level too deep",              toBytes (ValueTree ("S").setProperty ("a", nestedArrays (4), nullptr)), withLimits (1000, 4, big), false },
        { "trees and properties at the limit",      toBytes (items), withLimits (1000, 32, 8), true },
        { "one over the limit",                     toBytes (items), withLimits (1000, 32, 7), false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (read (c.bytes, c.limits).has_value(), c.accepted) << c.what;
}

//==============================================================================
TEST (StateReaderScreening, EveryDirectChildNamingAParameterGetsAFiniteValueInRange)
{
    Sibo sibo;
    // 5 is neither an end of the range nor the default of 3, so keeping the current value cannot
    // be mistaken for clamping or for a reset.
    HostDriver::setParameter (sibo.processor, "depth", 5.0f);    // range 1 to 10
    // A double, since identical() compares kinds: a value that gets replaced must come back as a
    // real number, whatever kind stood there before.
    const var current (5.0);

    struct Case { const char* what; const char* type; var value; var expected; };
    // Three outcomes: what is not a finite number gives way to the current value, a finite number
    // outside the range becomes the nearer end, and one inside stays untouched, kind included. So
    // the int 0 turns into the double 1.0, the int 4 stays an int, and true, which counts as 1,
    // the lowest legal value, stays a bool. The string "7" is not converted, even though it would
    // be in range.
    const Case cases[] = {
        { "NaN in a PARAM",                "PARAM", nan,       current },
        { "NaN in another child",          "X",     nan,       current },
        { "infinity",                      "PARAM", infinity,  current },
        { "-infinity in another child",    "X",     -infinity, current },
        { "huge",                          "PARAM", 1.0e300,   10.0 },
        { "hugely negative, other child",  "X",     -1.0e300,  1.0 },
        { "largest int64",                 "PARAM", std::numeric_limits<juce::int64>::max(), 10.0 },
        { "int below the range",           "PARAM", 0,         1.0 },
        { "just above the range",          "X",     10.001,    10.0 },
        { "a numeric string",              "PARAM", "7",       current },
        { "an array",                      "PARAM", juce::Array<var> { 7.0 }, current },
        { "binary",                        "X",     juce::MemoryBlock (4, true), current },
        { "void",                          "PARAM", var(),     current },
        { "in range",                      "PARAM", 7.5,       7.5 },
        { "range end",                     "X",     10.0,      10.0 },
        { "int in range keeps its kind",   "X",     4,         4 },
        { "bool in range keeps its kind",  "PARAM", true,      true },
    };

    for (const auto& c : cases)
    {
        ValueTree child (c.type);
        // The NaN in "note" must survive: screening is about "value" and "id", not about other
        // properties of the same child.
        child.setProperty ("id", "depth", nullptr).setProperty ("value", c.value, nullptr).setProperty ("note", nan, nullptr);
        // The bypass child is a bystander with a legal value, compared as a whole at the end of
        // the loop.
        auto state = treeOf ("Sibo", { param ("bypass", 0.0), child });

        screenParameterValues (state, sibo.processor.valueTreeState);

        const auto screened = state.getChild (1);
        EXPECT_TRUE (identical (screened.getProperty ("value"), c.expected)) << c.what << ": " << screened.getProperty ("value").toString();
        EXPECT_TRUE (identical (screened.getProperty ("id"), "depth")) << c.what;
        EXPECT_TRUE (identical (screened.getProperty ("note"), nan)) << c.what;
        // Three properties went in and three must come out, so a correction replaces the value in
        // place and adds nothing.
        EXPECT_EQ (screened.getNumProperties(), 3) << c.what;
        EXPECT_EQ (differenceBetween (state.getChild (0), param ("bypass", 0.0)), "") << c.what;
    }
}

TEST (StateReaderScreening, IdsThatAreNotStringsAreRemoved)
{
    Sibo sibo;

    // The array and the binary both hold the text "depth", which a conversion to string might turn
    // into a real ID. The kind of the var decides, not its content.
    const std::pair<const char*, var> ids[] = {
        { "NaN", nan }, { "a double", 1.5 }, { "an int", 3 }, { "an int64", juce::int64 (1) << 40 },
        { "a bool", true }, { "an array", juce::Array<var> { "depth" } },
        { "binary", juce::MemoryBlock ("depth", 5) }, { "void", var() } };

    for (const char* type : { "PARAM", "X" })
    {
        for (const auto& [what, id] : ids)
        {
            ValueTree child (type);
            // The value is NaN on purpose. Once the id is gone the child names no parameter, so
            // its value must be left as it is, and "keep" shows that the child's other properties
            // stay too.
            child.setProperty ("id", id, nullptr).setProperty ("value", nan, nullptr).setProperty ("keep", 1, nullptr);
            auto state = treeOf ("Sibo", { child });

            screenParameterValues (state, sibo.processor.valueTreeState);

            ASSERT_EQ (state.getNumChildren(), 1) << what;
            EXPECT_FALSE (state.getChild (0).hasProperty ("id")) << type << ", " << what;
            EXPECT_TRUE (identical (state.getChild (0).getProperty ("value"), nan)) << type << ", " << what;
            EXPECT_TRUE (identical (state.getChild (0).getProperty ("keep"), 1)) << type << ", " << what;
        }
    }
}

TEST (StateReaderScreening, LeavesEverythingJuceDoesNotApplyAsItIs)
{
    Sibo sibo;

    auto state = scopioShapedTree();
    state.setProperty ("pluginScale", nan, nullptr);
    // The root's own id and properties are not screened; that is done to its direct children.
    state.setProperty ("id", nan, nullptr);

    ValueTree unknown ("PARAM");
    // This processor has no parameter "ratio", so there is no range to hold the NaN against and it
    // stays.
    unknown.setProperty ("id", "ratio", nullptr).setProperty ("value", nan, nullptr);
    ValueTree withoutId ("PARAM");
    withoutId.setProperty ("value", infinity, nullptr);
    ValueTree withoutValue ("PARAM");
    withoutValue.setProperty ("id", "depth", nullptr);
    // These sit one level below the root's children, out of reach of the screening, so even the
    // NaN id remains.
    auto group = treeOf ("group", { param ("outputgain", nan), param (nan, 1.0) });

    for (auto child : { unknown, withoutId, withoutValue, group })
        state.appendChild (child, nullptr);

    // createCopy() makes a deep copy. A plain copy would be another handle to the same node, would
    // change along with state, and the comparison below could not fail.
    const auto before = state.createCopy();
    screenParameterValues (state, sibo.processor.valueTreeState);

    EXPECT_EQ (differenceBetween (state, before), "");
}

//==============================================================================
TEST (StateReaderLoading, ValidStatesLoadExactlyAsWithJucesReader)
{
    const auto changed = savedSiboState (true);

    auto withoutValue = treeOf ("Sibo", { param ("bypass", 1.0) });
    // depth is named but has no value. It starts at 5 in both instances below and has to end at
    // its default.
    withoutValue.appendChild (ValueTree ("PARAM").setProperty ("id", "depth", nullptr), nullptr);

    struct Case { const char* what; juce::MemoryBlock bytes; };
    const Case cases[] = {
        { "a round trip with every parameter changed", changed },
        { "Sibo at its defaults", savedSiboState (false) },
        { "bytes after the tree", Bytes().block (changed).zeros (64).get() },
        { "Scopio's shape", toBytes (scopioShapedTree()) },
        { "another product's state", toBytes (treeOf ("Squeezel", { param ("inputgain", 2.0), param ("ratio", 4.0) })) },
        { "ints and bools in range", toBytes (treeOf ("Sibo", { param ("depth", 7), param ("bypass", true), param ("mode", 1) })) },
        { "a parameter without a value takes its default", toBytes (withoutValue) },
    };

    for (const auto& c : cases)
    {
        // Two instances start alike, with depth moved off its default. One loads through
        // setStateInformation, the other gets JUCE's tree by way of replaceState, and the results
        // must agree.
        Sibo ours, reference;
        HostDriver::setParameter (ours.processor, "depth", 5.0f);
        HostDriver::setParameter (reference.processor, "depth", 5.0f);

        ours.load (c.bytes);
        reference.processor.valueTreeState.replaceState (ValueTree::readFromData (c.bytes.getData(), c.bytes.getSize()));

        EXPECT_EQ (ours.parameterValues(), reference.parameterValues()) << c.what;

        // JUCE writes a parameter's value into the node it added for it, or
        // into one without a value, only once that parameter changes; a save
        // of ours writes every value.
        auto juces = reference.processor.valueTreeState.copyState();

        // child is a handle into juces, so setting the property changes that copy. Nodes whose id
        // names no parameter are skipped, because a save leaves those without a value as well.
        for (auto child : juces)
        {
            const auto id = child.getProperty ("id").toString();

            if (reference.processor.valueTreeState.getParameter (id) != nullptr && ! child.hasProperty ("value"))
                child.setProperty ("value", reference.value (id), nullptr);
        }

        // The save is read back with JUCE's reader rather than the one under test, so an error in
        // reading cannot cancel one in writing.
        const auto saved = ours.save();
        EXPECT_EQ (differenceBetween (ValueTree::readFromData (saved.getData(), saved.getSize()), juces), "") << c.what;
    }

    // The round trip really moved every parameter, and the missing value really took the default.
    Sibo fresh, source;
    changeEveryParameter (source.processor);
    fresh.load (changed);
    EXPECT_EQ (fresh.parameterValues(), source.parameterValues());

    // Compares with a new instance at its defaults. A parameter missing from changeEveryParameter
    // fails here instead of going untested in the round trip.
    for (const auto& [id, value] : Sibo().parameterValues())
        EXPECT_NE (fresh.value (id), value) << id;

    Sibo missing;
    HostDriver::setParameter (missing.processor, "depth", 5.0f);
    missing.load (toBytes (withoutValue));
    // 3 is the default; 5 would mean that the named but empty parameter had been passed over.
    EXPECT_EQ (missing.value ("depth"), 3.0f);
}

TEST (StateReaderLoading, HostileStatesLoadQuicklyAndLeaveTheProcessorFinite)
{
    auto nanId = treeOf ("Sibo", { param ("bypass", 0.0), param (nan, 0.25) });
    nanId.appendChild (ValueTree ("X").setProperty ("id", nan, nullptr).setProperty ("value", nan, nullptr), nullptr);

    // The NaN lies in a grandchild of the root, which is not applied to a parameter, so outputgain
    // is expected to take its default like others the state does not name.
    auto deeper = treeOf ("Sibo", { param ("bypass", 0.0), treeOf ("group", { param ("outputgain", nan) }) });

    ValueTree hugeOutputGain ("Y");
    hugeOutputGain.setProperty ("id", "outputgain", nullptr).setProperty ("value", 1.0e300, nullptr);

    ValueTree onlyAnotherType ("X");
    onlyAnotherType.setProperty ("id", "depth", nullptr).setProperty ("value", 2.0, nullptr);

    // As many distinct names as the limits allow: JUCE's string pool and property
    // look-ups slow down with every new name.
    const StateReaderLimits limits;
    // crowded is appended first and filled afterwards, which works because both handles share one
    // node.
    ValueTree crowded ("X");
    auto manyProperties = treeOf ("Sibo", { param ("bypass", 0.0), crowded });

    // The 5 are the other items that count: the root, the PARAM, its id and value, and crowded
    // itself. With them the tree comes to exactly maxTreesAndProperties and is still accepted.
    for (int i = 0; i < limits.maxTreesAndProperties - 5; ++i)
        crowded.setProperty ("p" + juce::String (i), i, nullptr);

    Bytes manyTypes;    // by hand: JUCE takes longer to build such a tree than to read it
    manyTypes.name ("Sibo").count (0).count (limits.maxTreesAndProperties - 1);

    // The root and maxTreesAndProperties - 1 children fill the limit exactly. Not one of them is a
    // PARAM, so the tree is read but leaves the parameters alone.
    for (int i = 1; i < limits.maxTreesAndProperties; ++i)
        manyTypes.name (("t" + std::to_string (i)).c_str()).count (0).count (0);

    // What a taken state does to the parameters it does not name: JUCE sets them to their defaults.
    Sibo reset;
    reset.load (toBytes (treeOf ("Sibo", { param ("unknown", 0.0) })));
    const auto defaults = reset.parameterValues();

    // refused means the reader returns no tree; ignored, that it returns one but the parameters
    // keep their values; taken, that the state replaces them, with those it does not name going to
    // their defaults.
    enum class Outcome { refused, ignored, taken };

    struct Case
    {
        const char* what;
        juce::MemoryBlock bytes;
        Outcome outcome;
        std::vector<std::pair<const char*, float>> changes;    // value each takes (on its grid)
        std::vector<const char*> kept;                         // keep their value from before the load
    };

    // Huge values land on the ends of the range: 10^-0.6, about 0.251, is the lowest inputgain,
    // 10^0.6, about 3.98, the highest outputgain and 0.25 the highest threshold. An infinity has
    // no nearer end to go to, so depth keeps the 5 it is given before the load.
    const Case cases[] = {
        { "NaN in a child of another type",
          fromHex ("5369626f00000102504152414d0001026964000108056279706173730076616c75650001090400000000000000000058"
                   "000102696400010c056f75747075746761696e0076616c756500010904000000000000f87f00"),
          Outcome::taken, { { "bypass", 0.0f } }, { "outputgain" } },
        { "2^31-1 properties", fromHex ("5369626f0004ffffff7f"), Outcome::refused, {}, {} },
        { "2^30 children", fromHex ("5369626f00000400000040"), Outcome::refused, {}, {} },
        { "INT_MAX children", stateWithChildCount ({ 0x04, 0xff, 0xff, 0xff, 0x7f }), Outcome::refused, {}, {} },
        { "INT_MIN property count", stateWithPropertyCount ({ 0x84, 0, 0, 0, 0x80 }), Outcome::refused, {}, {} },
        { "INT_MIN value length", stateWithValue (rawValueBytes ({ 0x84, 0, 0, 0, 0x80, 4 })), Outcome::refused, {}, {} },
        { "unterminated string value", stateWithValue (valueBytes (3, { 5, '1', '2' })), Outcome::refused, {}, {} },
        { "NaN ids", toBytes (nanId), Outcome::taken, { { "bypass", 0.0f } }, {} },
        { "NaN one level down", toBytes (deeper), Outcome::taken, { { "bypass", 0.0f } }, {} },
        { "infinity and huge values", toBytes (treeOf ("Sibo", { param ("depth", infinity), param ("inputgain", -1.0e300),
                                                                 param ("threshold", 1.0e300) })),
          Outcome::taken, { { "inputgain", std::pow (10.0f, -0.6f) }, { "threshold", 0.25f } }, { "depth" } },
        { "huge values in another child type", toBytes (treeOf ("Sibo", { param ("bypass", 0.0), hugeOutputGain })),
          Outcome::taken, { { "bypass", 0.0f }, { "outputgain", std::pow (10.0f, 0.6f) } }, {} },
        { "no PARAM child", toBytes (treeOf ("Sibo", { onlyAnotherType })), Outcome::ignored, {}, {} },
        { "a name repeated with empty binaries (found by fuzzing)",
          fromHex ("53636f70696f6e615369636c67650001090400004e31305f640001010805627901090400004e31305f6400010108056279706f056f"),
          Outcome::refused, {}, {} },
        { "a name repeated with empty binaries", stateRepeatingAName (juce::MemoryBlock(), juce::MemoryBlock()),
          Outcome::refused, {}, {} },
        { "the most distinct property names", toBytes (manyProperties), Outcome::taken, { { "bypass", 0.0f } }, {} },
        { "the most distinct child types", manyTypes.get(), Outcome::ignored, {}, {} },
    };

    for (const auto& c : cases)
    {
        Sibo sibo;
        // All three start away from the defaults, so a state that is ignored can be told from one
        // that is taken and resets what it does not name.
        HostDriver::setParameter (sibo.processor, "bypass", 1.0f);
        HostDriver::setParameter (sibo.processor, "outputgain", 2.0f);
        HostDriver::setParameter (sibo.processor, "depth", 5.0f);
        const auto before = sibo.parameterValues();
        // The expected map is built in layers: defaults for a taken state or the old values
        // otherwise, then the case's changes, then the values it keeps. For the infinity case that
        // means defaults, with inputgain and threshold at their limits and depth back at 5.
        auto expected = c.outcome == Outcome::taken ? defaults : before;

        for (const auto& [id, value] : c.changes)
            expected[id] = sibo.onGrid (id, value);

        for (const auto* id : c.kept)
            expected[id] = before.at (id);

        std::optional<ValueTree> tree;
        // Reading is timed apart from the full load below, so a failure shows whether the reader
        // or the later steps are slow. The lambda also stores the tree for the next check.
        EXPECT_LT (secondsTaken ([&] { tree = read (c.bytes); }), 1.0) << c.what;
        EXPECT_EQ (tree.has_value(), c.outcome != Outcome::refused) << c.what;
        EXPECT_LT (secondsTaken ([&] { sibo.load (c.bytes); }), 1.0) << c.what;

        EXPECT_EQ (sibo.parameterValues(), expected) << c.what;

        // Looks into the live state tree, not just the parameter values, because an id that is not
        // a string could stay in it without changing a parameter.
        for (const auto& child : sibo.processor.valueTreeState.state)
            EXPECT_TRUE (! child.hasProperty ("id") || child.getProperty ("id").isString()) << c.what;

        // Run after refused and ignored states too, since those must leave a processor that still
        // works.
        EXPECT_TRUE (sibo.nextBlockIsFinite()) << c.what;
    }
}

TEST (StateReaderLoading, EveryTruncationOfARealStateChangesNothing)
{
    Sibo source;
    changeEveryParameter (source.processor);
    const auto state = source.save();

    Sibo target;
    // 2 is neither the source's 6.5 nor the default of 3, so a partial load and a reset would both
    // show.
    HostDriver::setParameter (target.processor, "depth", 2.0f);
    const auto before = target.parameterValues();

    // The same target takes all the truncated states in turn, so an effect of one of them would
    // still be seen at the next check. Length 0 is tried separately below.
    for (size_t length = 1; length < state.getSize(); ++length)
    {
        target.processor.setStateInformation (state.getData(), (int) length);
        ASSERT_EQ (target.parameterValues(), before) << length << " of " << state.getSize();
    }

    // An empty state must change nothing either, whether the pointer is null or valid.
    target.processor.setStateInformation (nullptr, 0);
    target.processor.setStateInformation (state.getData(), 0);
    EXPECT_EQ (target.parameterValues(), before);

    // The uncut state has to load at the end, which shows that the refusals came from the cuts and
    // did not leave the target unable to load.
    target.load (state);
    EXPECT_EQ (target.parameterValues(), source.parameterValues());
}

} // namespace velmora::test
