/*
 * Turns plist XML, from a file or a string, into a tree of Dictionary, Array, String and Data
 * objects. PlistBuilder lets pugixml parse the text, checks the root and then recurses from build
 * into the dictionary and array builders and back. One problem anywhere gives up the whole tree:
 * it is logged, and each level releases what it had built and returns null. The entry points
 * differ in ownership: the plain ones autorelease the root, while the ThreadSafe ones return it
 * with one reference that the caller must release.
 */
#include "engine/Plist.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <cstring>
#include <pugixml.hpp>
#include <vector>

namespace engine {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string trimmed(const std::string& s) {
    std::size_t begin = 0;
    std::size_t end = s.size();
    while (begin < end && isSpace(s[begin]))
        ++begin;
    while (end > begin && isSpace(s[end - 1]))
        --end;
    return s.substr(begin, end - begin);
}

bool isBlank(const char* s) {
    for (; *s; ++s)
        if (!isSpace(*s))
            return false;
    return true;
}

// -1 marks a character outside the standard alphabet, which includes the URL-safe - and _.
int base64Value(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// Whitespace anywhere is skipped; padding is optional but nothing may follow it.
bool decodeBase64(const std::string& text, std::vector<unsigned char>& out) {
    // Each character adds 6 bits, and a byte leaves as soon as 8 are pending. "TWE=" brings 19, 22
    // and 4: 12 bits give 0x4D and keep 4, then 10 bits give 0x61 and keep 2. The leftover is
    // below 6, so the text is good. On failure out may already hold bytes.
    unsigned int bits = 0;
    int bitCount = 0;
    bool padded = false;
    for (char c : text) {
        if (isSpace(c))
            continue;
        if (c == '=') {
            padded = true;
            continue;
        }
        int v = base64Value(c);
        if (v < 0 || padded)
            return false;
        // The mask drops bits emitted long ago; at most 12 are pending here, so none still needed
        // is lost.
        bits = ((bits << 6) | static_cast<unsigned int>(v)) & 0xFFFFFFu;
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            out.push_back(static_cast<unsigned char>(bits >> bitCount));
        }
    }
    // A lone trailing sextet cannot hold a byte.
    return bitCount < 6;
}

// Builds owned objects (one reference each, never autoreleased): nested values are owned by
// their containers, the root by the caller. Logs the first problem and yields null.
class PlistBuilder {
public:
    explicit PlistBuilder(std::string source) : m_source(std::move(source)) {}

    Object* parse(const void* data, std::size_t size, const char* expectedRoot) {
        // Checked before parsing so that oversized text costs no document tree.
        if (size > kPlistMaxBytes)
            return fail("larger than the plist limit");
        pugi::xml_document doc;
        pugi::xml_parse_result result = doc.load_buffer(data, size);
        if (!result) {
            log("engine: plist %s: malformed XML (%s at offset %lld)", m_source.c_str(), result.description(),
                static_cast<long long>(result.offset));
            return nullptr;
        }
        pugi::xml_node root = doc.document_element();
        if (std::strcmp(root.name(), "plist") != 0)
            return fail("root element is not <plist>");
        // Nodes are handles into doc and are valid while it lives, so the object tree must be
        // finished before this method returns.
        std::vector<pugi::xml_node> children;
        if (!elementChildren(root, children))
            return nullptr;
        if (children.size() != 1)
            return fail("<plist> must hold exactly one value");
        // The callers cast the result to the type that goes with expectedRoot without a further
        // check, so this comparison is what makes the cast valid.
        if (std::strcmp(children[0].name(), expectedRoot) != 0) {
            log("engine: plist %s: root value is <%s>, expected <%s>", m_source.c_str(), children[0].name(),
                expectedRoot);
            return nullptr;
        }
        return build(children[0], 1);
    }

private:
    Object* fail(const char* problem) {
        log("engine: plist %s: %s", m_source.c_str(), problem);
        return nullptr;
    }

    bool elementChildren(const pugi::xml_node& node, std::vector<pugi::xml_node>& out) {
        // Comments and blank text between elements are passed over, which lets indented files
        // through; other text is an error.
        for (pugi::xml_node child : node.children()) {
            pugi::xml_node_type type = child.type();
            if (type == pugi::node_element) {
                out.push_back(child);
                continue;
            }
            if ((type == pugi::node_pcdata || type == pugi::node_cdata) && !isBlank(child.value())) {
                log("engine: plist %s: stray text inside <%s>", m_source.c_str(), node.name());
                return false;
            }
        }
        return true;
    }

    // Text and CDATA pieces joined; an element inside a scalar is an error.
    bool textOf(const pugi::xml_node& node, std::string& out) {
        for (pugi::xml_node child : node.children()) {
            pugi::xml_node_type type = child.type();
            if (type == pugi::node_pcdata || type == pugi::node_cdata) {
                out += child.value();
                continue;
            }
            if (type == pugi::node_element) {
                log("engine: plist %s: element <%s> inside <%s>", m_source.c_str(), child.name(), node.name());
                return false;
            }
        }
        return true;
    }

    // Depth counts containers only, so the innermost of kPlistMaxDepth containers may hold scalars.
    Object* build(const pugi::xml_node& node, int depth) {
        const char* name = node.name();
        bool isDict = std::strcmp(name, "dict") == 0;
        // Tested before descending, which bounds the recursion. The root container has depth 1, so
        // one at kPlistMaxDepth is still built.
        if ((isDict || std::strcmp(name, "array") == 0) && depth > kPlistMaxDepth)
            return fail("nested too deeply");
        if (isDict)
            return buildDictionary(node, depth);
        if (std::strcmp(name, "array") == 0)
            return buildArray(node, depth);
        // Booleans become the strings 1 and 0; their content is not looked at.
        if (std::strcmp(name, "true") == 0)
            return new String("1");
        if (std::strcmp(name, "false") == 0)
            return new String("0");
        std::string text;
        if (!textOf(node, text))
            return nullptr;
        // A string keeps the blanks around its text, while numbers and dates below are trimmed.
        // They too stay text, with no check of their format.
        if (std::strcmp(name, "string") == 0)
            return new String(std::move(text));
        if (std::strcmp(name, "integer") == 0 || std::strcmp(name, "real") == 0 || std::strcmp(name, "date") == 0)
            return new String(trimmed(text));
        if (std::strcmp(name, "data") == 0)
            return buildData(text);
        log("engine: plist %s: unknown element <%s>", m_source.c_str(), name);
        return nullptr;
    }

    Object* buildData(const std::string& text) {
        std::vector<unsigned char> bytes;
        if (!decodeBase64(text, bytes))
            return fail("<data> is not valid base64");
        return new Data(std::move(bytes));
    }

    Object* buildDictionary(const pugi::xml_node& node, int depth) {
        std::vector<pugi::xml_node> children;
        if (!elementChildren(node, children))
            return nullptr;
        auto* dict = new Dictionary();
        // Children come in pairs of key and value, so i stands on a key; keyedValue reports a last
        // key without a partner.
        for (std::size_t i = 0; i < children.size(); i += 2) {
            std::string key;
            Object* value = keyedValue(children, i, depth, key);
            if (!value) {
                // Releasing the container also lets go of the values it already holds, so a
                // failure deep down leaks nothing on the way up.
                dict->release();
                return nullptr;
            }
            dict->setObject(value, key);
            // The dictionary holds its own reference by now; dropping the builder's makes it the
            // sole owner. Released before setObject, the value would be destroyed.
            value->release();
        }
        return dict;
    }

    // The value after the <key> at index i; checks the key's shape first.
    Object* keyedValue(const std::vector<pugi::xml_node>& children, std::size_t i, int depth, std::string& key) {
        if (std::strcmp(children[i].name(), "key") != 0) {
            log("engine: plist %s: expected <key> in <dict>, found <%s>", m_source.c_str(), children[i].name());
            return nullptr;
        }
        if (!textOf(children[i], key))
            return nullptr;
        // Two keys in a row mean that the first has no value, just as a key at the end does.
        if (i + 1 >= children.size() || std::strcmp(children[i + 1].name(), "key") == 0) {
            log("engine: plist %s: key \"%s\" has no value", m_source.c_str(), key.c_str());
            return nullptr;
        }
        return build(children[i + 1], depth + 1);
    }

    Object* buildArray(const pugi::xml_node& node, int depth) {
        std::vector<pugi::xml_node> children;
        if (!elementChildren(node, children))
            return nullptr;
        auto* array = new Array();
        // Same ownership steps as in buildDictionary; elements are added in document order.
        for (const pugi::xml_node& child : children) {
            Object* value = build(child, depth + 1);
            if (!value) {
                array->release();
                return nullptr;
            }
            array->addObject(value);
            value->release();
        }
        return array;
    }

    std::string m_source;
};

Object* readFileOwned(const std::string& path, const char* expectedRoot) {
    // The resolved path also labels the log lines. An unreadable file and an oversized one end
    // alike, with null.
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    std::vector<unsigned char> bytes;
    if (!FileUtils::getInstance()->getFileData(fullPath, bytes, kPlistMaxBytes)) {
        log("engine: plist %s: cannot read (missing, unreadable or over %zu bytes)", fullPath.c_str(), kPlistMaxBytes);
        return nullptr;
    }
    return PlistBuilder(fullPath).parse(bytes.data(), bytes.size(), expectedRoot);
}

template <class T> T* autoreleased(Object* owned) {
    // The builder made the root of the expected kind, so the cast cannot fail.
    auto* object = static_cast<T*>(owned);
    if (object)
        object->autorelease();
    return object;
}

} // namespace

Dictionary* dictionaryFromPlistText(const std::string& xml) {
    return autoreleased<Dictionary>(PlistBuilder("<text>").parse(xml.data(), xml.size(), "dict"));
}

Array* arrayFromPlistText(const std::string& xml) {
    return autoreleased<Array>(PlistBuilder("<text>").parse(xml.data(), xml.size(), "array"));
}

Dictionary* Dictionary::createWithContentsOfFile(const std::string& path) {
    return autoreleased<Dictionary>(readFileOwned(path, "dict"));
}

// Leaves the autorelease pool alone: the caller gets the builder's one reference and must release
// it.
Dictionary* Dictionary::createWithContentsOfFileThreadSafe(const std::string& path) {
    return static_cast<Dictionary*>(readFileOwned(path, "dict"));
}

Array* Array::createWithContentsOfFile(const std::string& path) {
    return autoreleased<Array>(readFileOwned(path, "array"));
}

// Same contract as the Dictionary version: the caller owns the result and releases it.
Array* Array::createWithContentsOfFileThreadSafe(const std::string& path) {
    return static_cast<Array*>(readFileOwned(path, "array"));
}

} // namespace engine
