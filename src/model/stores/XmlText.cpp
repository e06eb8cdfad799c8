/*
 * Wraps pugixml for the stores: parsing with a check for a single root, reading text out of
 * elements, and writing a document back compactly. Parse comes first and fills the caller's
 * document, which the nodes passed to the text readers refer to, so it must outlive them.
 */
#include "model/stores/XmlText.h"

#include <sstream>

namespace xmltext {

// The result is the failure reason, so nullopt means success. After a failure the document is
// empty.
std::optional<std::string> Parse(std::string_view text, pugi::xml_document& doc) {
    // parse_default without parse_doctype: a DOCTYPE is skipped, never stored or acted on.
    constexpr unsigned flags = pugi::parse_default | pugi::parse_declaration;
    doc.reset();
    pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size(), flags, pugi::encoding_utf8);
    if (!result) {
        std::string error = std::string(result.description()) + " at offset " + std::to_string(result.offset);
        doc.reset();
        return error;
    }
    int elements = 0;
    for (pugi::xml_node child : doc.children()) {
        // The kept declaration, and comments if stored, are also children of the document, so only
        // elements are counted. pugixml itself accepts several roots, which this check refuses.
        if (child.type() == pugi::node_element) ++elements;
    }
    if (elements != 1) {
        doc.reset();
        return elements == 0 ? std::string("no document element") : std::string("more than one document element");
    }
    return std::nullopt;
}

namespace {
// Walks depth first, so "a<b>c</b>d" inside a node yields "acd".
void AppendText(const pugi::xml_node& node, std::string& out) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            out += child.value();
        } else if (child.type() == pugi::node_element) {
            AppendText(child, out);
        }
    }
}
}  // namespace

std::string InnerText(const pugi::xml_node& node) {
    std::string out;
    AppendText(node, out);
    return out;
}

std::optional<std::string> ChildText(const pugi::xml_node& parent, const char* name) {
    pugi::xml_node child = parent.child(name);
    if (!child) return std::nullopt;
    return InnerText(child);
}

std::string ToCompactString(const pugi::xml_document& doc) {
    std::ostringstream out;
    // The flag only stops pugixml from adding a default declaration; one kept by Parse is still
    // written.
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return out.str();
}

}  // namespace xmltext
