/*
 * Turns a tree of engine objects into XML property-list text and can save it to a file. The entry
 * points hand a root object to one writer, which appends to a single string that already holds the
 * XML header; dictionaries and arrays recurse through the same call, and other values become one
 * element. A failure at any depth is logged and passed up as false, so the partial text is dropped
 * and the caller gets an empty string. Saving takes that empty string as failure and never reaches
 * the file write.
 */
#include "engine/PlistWriter.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Plist.h"

#include <cstdio>

namespace engine {

namespace {

constexpr char kHeader[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                           "<plist version=\"1.0\">\n";
constexpr char kFooter[] = "</plist>\n";

// Quotes pass through unchanged, which is enough because the text goes between tags and not into
// attribute values. Input is read once, so the ampersands added here are not escaped again.
void appendEscaped(std::string& out, const std::string& text) {
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out.push_back(c);
        }
    }
}

// Packs three bytes into 24 bits and emits them as four 6-bit letters: 77, 97, 110 become
// 0x4D616E, giving 19, 22, 5, 46, which is TWFu.
void appendBase64(std::string& out, const std::vector<unsigned char>& bytes) {
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::size_t i = 0;
    // Adding to i instead of subtracting from size() matters: the size is unsigned and would wrap
    // for inputs shorter than two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        unsigned int v = (unsigned{bytes[i]} << 16) | (unsigned{bytes[i + 1]} << 8) | bytes[i + 2];
        out += {kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63], kAlphabet[(v >> 6) & 63], kAlphabet[v & 63]};
    }
    std::size_t rest = bytes.size() - i;
    if (rest == 0)
        return;
    // The missing low bytes count as zero and padding marks them: a lone 77 gives TQ==, while two
    // leftover bytes give three letters and one equals sign.
    unsigned int v = unsigned{bytes[i]} << 16;
    if (rest == 2)
        v |= unsigned{bytes[i + 1]} << 8;
    out += {kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63], rest == 2 ? kAlphabet[(v >> 6) & 63] : '=', '='};
}

std::string formatNumber(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

class PlistWriter {
public:
    explicit PlistWriter(std::string prefix) : m_out(std::move(prefix)) {}
    std::string& text() { return m_out; }

    // Depth is that of the object being written: 1 for the root, one more for each container
    // around it.
    bool write(const Object* object, int depth) {
        if (!object) {
            log("engine: plist writer: null value");
            return false;
        }
        if (auto* dict = dynamic_cast<const Dictionary*>(object))
            return writeDictionary(dict, depth);
        if (auto* array = dynamic_cast<const Array*>(object))
            return writeArray(array, depth);
        return writeScalar(object);
    }

private:
    // Ends the recursion for a container that holds itself. Scalars skip this check, so they may
    // sit one level below the deepest container.
    bool tooDeep(int depth) {
        if (depth <= kPlistMaxDepth)
            return false;
        log("engine: plist writer: nested deeper than %d (a container inside itself?)", kPlistMaxDepth);
        return true;
    }

    // The name goes out unescaped, so it must be a plain tag name; the text may hold anything.
    void element(const char* name, const std::string& text) {
        m_out += '<';
        m_out += name;
        m_out += '>';
        appendEscaped(m_out, text);
        m_out += "</";
        m_out += name;
        m_out += ">\n";
    }

    bool writeDictionary(const Dictionary* dict, int depth) {
        if (tooDeep(depth))
            return false;
        m_out += "<dict>\n";
        // Integer keys become decimal text, so in the output the integer 7 looks the same as the
        // string key 7.
        for (const auto& [key, value] : dict->intEntries()) {
            element("key", std::to_string(key));
            if (!write(value, depth + 1))
                return false;
        }
        for (const auto& [key, value] : dict->stringEntries()) {
            element("key", key);
            if (!write(value, depth + 1))
                return false;
        }
        m_out += "</dict>\n";
        return true;
    }

    bool writeArray(const Array* array, int depth) {
        if (tooDeep(depth))
            return false;
        m_out += "<array>\n";
        for (const Object* value : *array)
            if (!write(value, depth + 1))
                return false;
        m_out += "</array>\n";
        return true;
    }

    bool writeScalar(const Object* object) {
        if (auto* s = dynamic_cast<const String*>(object)) {
            element("string", s->str());
        } else if (auto* i = dynamic_cast<const Integer*>(object)) {
            element("integer", std::to_string(i->getValue()));
        } else if (auto* f = dynamic_cast<const Float*>(object)) {
            // Nine significant digits are enough to read back the same float, and seventeen the
            // same double.
            element("real", formatNumber("%.9g", f->getValue()));
        } else if (auto* d = dynamic_cast<const Double*>(object)) {
            element("real", formatNumber("%.17g", d->getValue()));
        } else if (auto* b = dynamic_cast<const Bool*>(object)) {
            m_out += b->getValue() ? "<true/>\n" : "<false/>\n";
        } else if (auto* data = dynamic_cast<const Data*>(object)) {
            m_out += "<data>";
            appendBase64(m_out, data->bytes());
            m_out += "</data>\n";
        } else {
            log("engine: plist writer: a value of a kind plists cannot hold");
            return false;
        }
        return true;
    }

    std::string m_out;
};

// A successful result contains at least the header and footer, so an empty string can only mean
// failure.
std::string plistText(const Object* root) {
    PlistWriter writer(kHeader);
    if (!writer.write(root, 1))
        return {};
    return writer.text() + kFooter;
}

} // namespace

std::string plistTextFromDictionary(const Dictionary* dict) {
    return plistText(dict);
}

std::string plistTextFromArray(const Array* array) {
    return plistText(array);
}

bool writePlistToFile(const Dictionary* dict, const std::string& path) {
    std::string text = plistTextFromDictionary(dict);
    return !text.empty() && FileUtils::getInstance()->writeFileAtomically(path, text);
}

} // namespace engine
