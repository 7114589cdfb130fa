/*
 * Parses the small set of JNI signatures that host calls use and checks argument lists against
 * them. parse fills a local object and assigns it to out only on full success, so a failed parse
 * leaves out unchanged.
 */
#include "host/JniSignature.h"

namespace {

// Reads one type at text[pos], advancing pos; false when it is not one we use.
bool readType(const std::string& text, size_t& pos, JniSignature::Type& out) {
    if (pos >= text.size()) return false;
    switch (text[pos]) {
    case 'V': out = JniSignature::Type::Void; ++pos; return true;
    case 'Z': out = JniSignature::Type::Boolean; ++pos; return true;
    case 'I': out = JniSignature::Type::Int; ++pos; return true;
    case 'F': out = JniSignature::Type::Float; ++pos; return true;
    case 'L': {
        static const std::string kString = "Ljava/lang/String;";
        if (text.compare(pos, kString.size(), kString) != 0) return false;
        out = JniSignature::Type::String;
        pos += kString.size();
        return true;
    }
    default: return false;
    }
}

} // namespace

// For "(Ljava/lang/String;I)I", pos goes from 1 to 19 after the 18-character string type, to 20
// after I, to 21 after the bracket and to 22 after the result, which is the text's size.
bool JniSignature::parse(const std::string& text, JniSignature& out) {
    JniSignature signature;
    size_t pos = 0;
    if (text.empty() || text[pos++] != '(') return false;
    while (pos < text.size() && text[pos] != ')') {
        Type type;
        if (!readType(text, pos, type) || type == Type::Void) return false;
        signature.parameters_.push_back(type);
    }
    if (pos >= text.size()) return false;
    ++pos; // ')'
    // A String result is refused because answers are carried as int, and leftover text after the
    // result makes the signature malformed.
    if (!readType(text, pos, signature.result_) || signature.result_ == Type::String || pos != text.size()) {
        return false;
    }
    out = std::move(signature);
    return true;
}

bool JniSignature::accepts(const std::vector<HostArgument>& arguments) const {
    if (arguments.size() != parameters_.size()) return false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        switch (parameters_[i]) {
        case Type::Boolean:
        case Type::Int:
            if (!std::holds_alternative<int>(arguments[i])) return false;
            break;
        case Type::Float:
            if (!std::holds_alternative<float>(arguments[i])) return false;
            break;
        case Type::String:
            if (!std::holds_alternative<std::string>(arguments[i])) return false;
            break;
        // Not reached after parse, which refuses V as a parameter.
        case Type::Void: return false;
        }
    }
    return true;
}
