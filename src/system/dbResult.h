#pragma once

#include "system/dbError.h"

#include <utility>
#include <variant>

// A value, or the error that kept it from being made.
template <class T>
class dbResult
{
public:
    dbResult(T value) : m_value(std::move(value)) {}
    dbResult(dbError error) : m_value(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(m_value); }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<T>(m_value); }
    const T& value() const& { return std::get<T>(m_value); }
    // By value: safe on a temporary (for (auto& x : f().value()) ...).
    T value() && { return std::get<T>(std::move(m_value)); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    // The error; a default (None) error when there is a value.
    dbError error() const { return ok() ? dbError{} : std::get<dbError>(m_value); }

private:
    std::variant<T, dbError> m_value;
};
