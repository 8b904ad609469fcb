/*
 * Finds, changes and adds attributes and child elements by a linear search in file order; the
 * first match wins, so Find, Value and Set all work on the same one of several like-named
 * attributes.
 */
#include "TiledElement.h"

#include <algorithm>

const TiledAttribute* TiledElement::Find(std::string_view attribute) const {
    for (const TiledAttribute& a : attributes) {
        if (a.name == attribute) return &a;
    }
    return nullptr;
}

// The view points into the attribute's own string, so a later Set or Remove of it can leave the
// view dangling.
std::string_view TiledElement::Value(std::string_view attribute, std::string_view fallback) const {
    const TiledAttribute* found = Find(attribute);
    return found != nullptr ? std::string_view(found->value) : fallback;
}

void TiledElement::Set(std::string_view attribute, std::string value, TiledValueKind valueKind) {
    for (TiledAttribute& a : attributes) {
        if (a.name == attribute) {
            a.value = std::move(value);
            // Text, the default argument, means no kind was given: a Number given a new value that
            // way stays a Number.
            if (valueKind != TiledValueKind::Text) a.kind = valueKind;
            return;
        }
    }
    attributes.push_back({std::string(attribute), std::move(value), valueKind});
}

// Unlike Set, this takes every attribute of the name.
void TiledElement::Remove(std::string_view attribute) {
    attributes.erase(std::remove_if(attributes.begin(), attributes.end(),
                                    [&](const TiledAttribute& a) { return a.name == attribute; }),
                     attributes.end());
}

const TiledElement* TiledElement::Child(std::string_view elementName) const {
    for (const TiledElement& child : children) {
        if (child.Is(elementName)) return &child;
    }
    return nullptr;
}

TiledElement* TiledElement::Child(std::string_view elementName) {
    for (TiledElement& child : children) {
        if (child.Is(elementName)) return &child;
    }
    return nullptr;
}

// The reference holds only until children grows again, as the vector may then move its elements.
TiledElement& TiledElement::Add(std::string elementName) {
    children.emplace_back(std::move(elementName));
    return children.back();
}

bool IsTiledLayer(const TiledElement& element) {
    return element.Is("layer") || element.Is("objectgroup") || element.Is("imagelayer") ||
           element.Is("group");
}
