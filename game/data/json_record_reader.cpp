/*
 * Parses a table's text and builds one record for each usable array element, in file order. The
 * factory makes an empty record, whose own field list then drives a visitor that copies matching
 * JSON members into it; range checks follow. Problems are logged and narrowed to the smallest unit
 * possible: field, record or whole file.
 */
#include "data/json_record_reader.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/json_text.h"
#include "engine/core/log.h"

namespace {

using nlohmann::json;

// Holds references to the element and the table name, so both must outlive it. A member that is
// absent leaves the field untouched without a log line.
class MemberReader final : public JsonFieldVisitor {
public:
    MemberReader(const json& object, const std::string& table) : object_(object), table_(table) {}

    void Field(const char* name, std::string& value) override {
        const json* m = Member(name);
        if (!m) return;
        if (m->is_string())
            value = m->get_ref<const std::string&>();
        else
            WrongType(name);
    }

    void Field(const char* name, int32_t& value) override {
        const json* m = Member(name);
        if (!m) return;
        constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
        // The JSON library counts unsigned values as integers too, so they are tested first, in
        // their own type. 3000000000 fails both range tests and is reported as out of range, while
        // 1.0 is stored as floating point and is a wrong type.
        if (m->is_number_unsigned() && m->get<uint64_t>() <= static_cast<uint64_t>(hi))
            value = static_cast<int32_t>(m->get<uint64_t>());
        else if (m->is_number_integer() && !m->is_number_unsigned() && m->get<int64_t>() >= lo &&
                 m->get<int64_t>() <= hi)
            value = static_cast<int32_t>(m->get<int64_t>());
        else if (m->is_number_integer())
            OutOfRange(name, *m, "a 32-bit integer");
        else
            WrongType(name);
    }

    void Field(const char* name, float& value) override {
        const json* m = Member(name);
        if (!m) return;
        // Whole numbers are accepted here too: 3 reads as 3.0.
        if (!m->is_number()) return WrongType(name);
        const double d = m->get<double>();
        // Checked while still a double, because narrowing a value beyond float's range, such as
        // 1e39, is undefined.
        if (std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max())
            value = static_cast<float>(d);
        else
            OutOfRange(name, *m, "a float");
    }

private:
    // The pointer leads into the parsed document. A member holding JSON null is found, so it is
    // reported as a wrong type rather than treated as absent.
    const json* Member(const char* name) const {
        auto it = object_.find(name);
        return it == object_.end() ? nullptr : &*it;
    }
    // Dereferences without a check: ReadJsonRecords builds a reader only after confirming that the
    // element has a text id.
    const std::string& Id() const { return object_.find("id")->get_ref<const std::string&>(); }
    void WrongType(const char* name) { hx::Log::Error("json字段类型错误 " + table_ + "   id" + Id() + "   " + name); }
    // A number the field cannot hold: said so, not called a wrong type.
    void OutOfRange(const char* name, const json& m, const char* field) {
        hx::Log::Error("json字段超出范围 " + table_ + "   id" + Id() + "   " + name + " " + m.dump() +
                       " is out of range for " + field);
    }

    const json& object_;
    const std::string& table_;
};

}  // namespace

// An empty array gives an empty list, which callers can tell from nullopt, the sign of an
// unreadable file.
std::optional<std::vector<std::unique_ptr<JsonBaseData>>> ReadJsonRecords(std::string_view text,
                                                                          const std::string& table,
                                                                          JsonRecordFactory make) {
    json doc;
    if (std::string error; !hx::ParseJsonText(text, doc, error)) {
        hx::Log::Error("json解析失败 " + table + "   " + error);
        return std::nullopt;
    }
    if (!doc.is_array()) {
        hx::Log::Error("json数据不是对象数组 " + table);
        return std::nullopt;
    }
    std::vector<std::unique_ptr<JsonBaseData>> out;
    out.reserve(doc.size());
    for (size_t i = 0; i < doc.size(); ++i) {
        const json& element = doc[i];
        // Logged positions count from 0.
        const std::string position = std::to_string(i);
        if (!element.is_object()) {
            hx::Log::Error("json记录不是对象 " + table + "   第" + position + "条");
            continue;
        }
        auto id = element.find("id");
        // A numeric id such as 5 is refused as well; it has to be written as "5".
        if (id == element.end() || !id->is_string()) {
            hx::Log::Error("json记录缺少id " + table + "   第" + position + "条");
            continue;
        }
        std::unique_ptr<JsonBaseData> record = make();
        MemberReader reader(element, table);
        record->VisitFields(reader);
        // Has to follow VisitFields, since it judges the values just read.
        record->CheckRanges(table);
        // Repeated ids are not looked for here; JsonTable::Add refuses the second one.
        out.push_back(std::move(record));
    }
    return out;
}
