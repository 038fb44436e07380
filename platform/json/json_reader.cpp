/*
 * Drives nlohmann's event parser and assembles the Json tree by hand, so that a false return from
 * a handler can stop the parse at the depth limit. ParseJson checks the size, runs the parser over
 * a LimitedDomBuilder, and turns an exception or a false result into none with a message. The
 * builder's stack of open containers and its last key decide where a value lands.
 */
#include <exception>
#include <vector>

#include "platform/json.h"

namespace fr {

namespace {

// Builds the document as the parser reads it and stops it at the depth limit.
class LimitedDomBuilder {
 public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  explicit LimitedDomBuilder(int maxDepth) : maxDepth_(maxDepth) {}

  Json root;
  std::string error;

  bool null() { return Put(nullptr); }
  bool boolean(bool v) { return Put(v); }
  bool number_integer(number_integer_t v) { return Put(v); }
  bool number_unsigned(number_unsigned_t v) { return Put(v); }
  bool number_float(number_float_t v, const string_t&) { return Put(v); }
  bool string(string_t& v) { return Put(std::move(v)); }
  bool binary(binary_t& v) { return Put(Json::binary(std::move(v))); }

  bool start_object(std::size_t) { return Open(Json::object()); }
  // operator[] makes the member as null and the value that follows is stored through the pointer.
  // A repeated key finds the same member, so {"a":1,"a":2} ends with 2.
  bool key(string_t& k) {
    member_ = &(*open_.back())[k];
    return true;
  }
  bool end_object() { return Close(); }
  bool start_array(std::size_t) { return Open(Json::array()); }
  bool end_array() { return Close(); }

  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) {
    if (error.empty()) error = "not valid JSON at byte " + std::to_string(position) + " (" + ex.what() + ")";
    return false;
  }

 private:
  // Where the next value goes: the root, the end of the open array, or the
  // member named by the last key of the open object.
  Json* Place(Json&& v) {
    if (open_.empty()) {
      root = std::move(v);
      return &root;
    }
    Json& parent = *open_.back();
    if (parent.is_array()) {
      parent.push_back(std::move(v));
      return &parent.back();
    }
    *member_ = std::move(v);
    return member_;
  }
  bool Put(Json&& v) {
    Place(std::move(v));
    return true;
  }
  bool Open(Json&& container) {
    // Checked before the container is attached: with a limit of 32, the 33rd open container is
    // refused. A limit of 0 leaves room for a bare scalar.
    if (static_cast<int>(open_.size()) >= maxDepth_) {
      error = "nested deeper than " + std::to_string(maxDepth_) + " levels";
      return false;
    }
    open_.push_back(Place(std::move(container)));
    return true;
  }
  bool Close() {
    open_.pop_back();
    return true;
  }

  int maxDepth_;
  // Innermost last. The pointers hold because new values go to the innermost container: an array
  // can move its elements only after the containers inside it are popped.
  std::vector<Json*> open_;
  Json* member_ = nullptr;
};

}  // namespace

std::optional<Json> ParseJson(std::string_view text, const JsonLimits& limits, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<Json> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  if (text.size() > limits.maxBytes)
    return fail("the text is " + std::to_string(text.size()) + " bytes, over the limit of " +
                std::to_string(limits.maxBytes));
  LimitedDomBuilder builder(limits.maxDepth);
  bool ok = false;
  try {
    // The final true makes text after the value an error; the final false does the same for
    // comments.
    ok = Json::sax_parse(text.begin(), text.end(), &builder, Json::input_format_t::json, true, false);
  } catch (const std::exception& ex) {  // out of memory; the parser itself reports through the builder
    return fail(std::string("could not be read: ") + ex.what());
  }
  if (!ok) return fail(builder.error.empty() ? std::string("not valid JSON") : builder.error);
  // A member of a local is not moved implicitly; without std::move the tree would be copied.
  return std::move(builder.root);
}

}  // namespace fr
