/*
 * Sets or removes one environment variable for an object's lifetime, then puts back what was there
 * before: the earlier value, or no variable at all.
 */
#pragma once
// An environment variable set (or, given nothing, removed) for a test's time.
#include <optional>
#include <string>

#include <stdlib.h>

namespace dalmiro::test {

class ScopedVariable {
  public:
    ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* earlier = getenv(name))
            earlier_ = earlier;
        Set(value);
    }
    ~ScopedVariable() { Set(earlier_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    void Set(const std::optional<std::string>& value) {
        if (value)
            setenv(name_, value->c_str(), 1);
        else
            unsetenv(name_);
    }
    // Only the pointer is kept, so the name must outlive the object.
    const char* name_;
    std::optional<std::string> earlier_;
};

} // namespace dalmiro::test
