#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>

namespace CorvaneCore::Persistence {

// A converted value that carries its exact type, as build metadata hands it out: bool, int32_t, int64_t, float,
// double, std::string or a registered record. Empty stands for no value.
class BoxedValue {
public:
    BoxedValue() = default;
    template <class T>
    static BoxedValue Of(T value, std::string text) {
        BoxedValue b;
        b.type_ = typeid(T);
        b.data_ = std::make_shared<T>(std::move(value));
        b.text_ = std::move(text);
        return b;
    }
    // A record made elsewhere (by the registry's factory) as `type`.
    static BoxedValue Raw(std::type_index type, std::shared_ptr<void> data, std::string text) {
        BoxedValue b;
        b.type_ = type;
        b.data_ = std::move(data);
        b.text_ = std::move(text);
        return b;
    }

    bool IsEmpty() const { return !data_; }
    std::type_index Type() const { return type_; }
    // The value when it is exactly a T, else null.
    template <class T>
    const T* As() const {
        return data_ && type_ == std::type_index(typeid(T)) ? static_cast<const T*>(data_.get()) : nullptr;
    }
    // The value itself, for code that knows its type from Type() (a record handed to the JSON writer).
    const void* Data() const { return data_.get(); }
    // The value's text form ("True", "42", "0.5", the text itself, a record's type name).
    const std::string& ToString() const { return text_; }

private:
    std::type_index type_ = typeid(void);
    std::shared_ptr<void> data_;
    std::string text_;
};

}  // namespace CorvaneCore::Persistence
