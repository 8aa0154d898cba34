#pragma once
// One fault found in the level content: the record asset it was found in,
// the field path inside that record and what is wrong (naming the referenced
// address where there is one).
#include <string>

struct ContentProblem {
    std::string address;
    std::string field;
    std::string message;

    // "<address>: <field>: <message>" (the field part left out when empty).
    std::string text() const {
        return address + ": " + (field.empty() ? std::string() : field + ": ") + message;
    }
};
