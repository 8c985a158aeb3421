#pragma once
// Boxed values and the retaining containers the plist reader and the game use.
// Lookups of a missing key or index return null (objectAtIndex logs a hint).

#include "engine/Object.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

class String : public Object {
public:
    explicit String(std::string s = {}) : m_string(std::move(s)) {}
    static String* create(const std::string& s);
    static String* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

    const char* getCString() const { return m_string.c_str(); }
    const std::string& str() const { return m_string; }
    unsigned int length() const { return static_cast<unsigned int>(m_string.size()); }
    // Leading number of the text, as atoi/atof read it; 0 when there is none.
    int intValue() const;
    unsigned int uintValue() const;
    float floatValue() const;
    double doubleValue() const;
    // "true", "yes" or a non-zero number.
    bool boolValue() const;
    int compare(const char* other) const { return m_string.compare(other); }
    bool isEqual(const String* other) const { return other && other->m_string == m_string; }

private:
    std::string m_string;
};

class Integer : public Object {
public:
    explicit Integer(int v = 0) : m_value(v) {}
    static Integer* create(int v);
    int getValue() const { return m_value; }

private:
    int m_value;
};

class Float : public Object {
public:
    explicit Float(float v = 0) : m_value(v) {}
    static Float* create(float v);
    float getValue() const { return m_value; }

private:
    float m_value;
};

class Double : public Object {
public:
    explicit Double(double v = 0) : m_value(v) {}
    static Double* create(double v);
    double getValue() const { return m_value; }

private:
    double m_value;
};

class Bool : public Object {
public:
    explicit Bool(bool v = false) : m_value(v) {}
    static Bool* create(bool v);
    bool getValue() const { return m_value; }

private:
    bool m_value;
};

// Raw bytes (plist <data>).
class Data : public Object {
public:
    explicit Data(std::vector<unsigned char> bytes = {}) : m_bytes(std::move(bytes)) {}
    static Data* create(std::vector<unsigned char> bytes);
    const std::vector<unsigned char>& bytes() const { return m_bytes; }

private:
    std::vector<unsigned char> m_bytes;
};

class Array : public Object {
public:
    Array() = default;
    ~Array() override;
    static Array* create();
    static Array* createWithCapacity(unsigned int capacity);
    // Reads an XML plist whose root is an array; null when missing or not a plist.
    static Array* createWithContentsOfFile(const std::string& path);
    // The same without touching the autorelease pool: the caller owns one reference.
    static Array* createWithContentsOfFileThreadSafe(const std::string& path);

    unsigned int count() const { return static_cast<unsigned int>(m_items.size()); }
    Object* objectAtIndex(unsigned int index) const;
    Object* lastObject() const { return m_items.empty() ? nullptr : m_items.back(); }
    bool containsObject(const Object* o) const;
    // UINT_MAX when absent.
    unsigned int indexOfObject(const Object* o) const;

    void addObject(Object* o);
    void insertObject(Object* o, unsigned int index);
    void removeObject(Object* o);
    void removeObjectAtIndex(unsigned int index);
    void removeLastObject();
    void removeAllObjects();
    void exchangeObjectAtIndex(unsigned int a, unsigned int b);

    std::vector<Object*>::const_iterator begin() const { return m_items.begin(); }
    std::vector<Object*>::const_iterator end() const { return m_items.end(); }

private:
    std::vector<Object*> m_items;
};

// A dictionary keyed by strings and/or integers; keys iterate in ascending order, integers first.
class Dictionary : public Object {
public:
    Dictionary() = default;
    ~Dictionary() override;
    static Dictionary* create();
    // Reads an XML plist whose root is a dict; null when missing or not a plist.
    static Dictionary* createWithContentsOfFile(const std::string& path);
    // The same without touching the autorelease pool: the caller owns one reference.
    static Dictionary* createWithContentsOfFileThreadSafe(const std::string& path);

    unsigned int count() const { return static_cast<unsigned int>(m_strings.size() + m_ints.size()); }
    Object* objectForKey(const std::string& key) const;
    Object* objectForKey(int key) const;
    // The value as a String; an empty String when missing or not a String.
    const String* valueForKey(const std::string& key) const;
    const String* valueForKey(int key) const;
    void setObject(Object* o, const std::string& key);
    void setObject(Object* o, int key);
    void removeObjectForKey(const std::string& key);
    void removeObjectForKey(int key);
    void removeAllObjects();
    // Keys as String or Integer objects, in ascending order.
    Array* allKeys() const;
    const std::map<std::string, Object*>& stringEntries() const { return m_strings; }
    const std::map<int, Object*>& intEntries() const { return m_ints; }

private:
    const String* asString(Object* o) const;
    std::map<std::string, Object*> m_strings;
    std::map<int, Object*> m_ints;
};

} // namespace engine
