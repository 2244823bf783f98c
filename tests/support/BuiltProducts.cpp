/*
 * Answers questions about the build's product list: selections from it, a lookup by name, and the
 * forms a product's identity takes in hosts and in test output. The selections and the lookup read
 * builtProducts(); the selections return copies in list order, while the lookup returns a
 * reference into the list itself.
 */
#include "BuiltProducts.h"

namespace velmora::test
{

int BuiltProduct::vst2UniqueId() const
{
    jassert (code.length() == 4);
    // The first character lands in the highest byte: a code "Abcd" gives 0x41626364.
    return (int) juce::ByteOrder::bigEndianInt (code.toRawUTF8());
}

int BuiltProduct::versionCode() const
{
    const auto parts = juce::StringArray::fromTokens (version, ".", {});
    jassert (parts.size() == 3);
    // Version 1.2.3 gives 0x010203. The minor and patch parts must stay below 256, or their bits
    // run into the part before.
    return (parts[0].getIntValue() << 16) | (parts[1].getIntValue() << 8) | parts[2].getIntValue();
}

std::vector<BuiltProduct> productsWhere (const std::function<bool (const BuiltProduct&)>& predicate)
{
    std::vector<BuiltProduct> selected;

    for (const auto& product : builtProducts())
        if (predicate (product))
            selected.push_back (product);

    return selected;
}

std::vector<BuiltProduct> framedProducts()
{
    return productsWhere ([] (const auto& p) { return p.usesFrame; });
}

std::vector<BuiltProduct> vst3Products()
{
    return productsWhere ([] (const auto& p) { return p.hasVst3(); });
}

const BuiltProduct& builtProduct (const juce::String& name)
{
    for (const auto& product : builtProducts())
        if (product.name == name)
            return product;

    ADD_FAILURE() << "no product named " << name;
    // ADD_FAILURE marks the test as failed without leaving the function, so some product must
    // still be returned.
    return builtProducts().front();
}

void PrintTo (const BuiltProduct& product, std::ostream* os)
{
    *os << product.name;

    // Two products may share a name; their files tell them apart.
    const auto fileName = juce::File (product.vst2File).getFileNameWithoutExtension();

    if (fileName != product.name)
        *os << " (" << fileName << ")";
}

std::string productTestName (const BuiltProduct& product)
{
    return juce::File (product.vst2File).getFileNameWithoutExtension().retainCharacters ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789").toStdString();
}

} // namespace velmora::test
