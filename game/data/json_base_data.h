// JsonBaseData: a table record, keyed within its table by its text id. Each record type lists its fields
// once, in declaration order, in VisitFields; the same list reads a record from JSON and writes it back.
#pragma once
#include <cstdint>
#include <string>

class JsonFieldVisitor {
public:
    virtual ~JsonFieldVisitor() = default;
    virtual void Field(const char* name, std::string& value) = 0;
    virtual void Field(const char* name, int32_t& value) = 0;
    virtual void Field(const char* name, float& value) = 0;
};

class JsonBaseData {
public:
    virtual ~JsonBaseData() = default;
    virtual void VisitFields(JsonFieldVisitor& v) = 0;  // id first
    // After reading: a field outside its range writes one line naming `table` and takes its default.
    virtual void CheckRanges(const std::string& table) { (void)table; }

    std::string id;
};
