#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Something a form owns and can find again by name (the display, the picture lists, the joystick
// component).
class Component {
public:
    explicit Component(std::string name) : name_(std::move(name)) {}
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    const std::string& Name() const { return name_; }

private:
    std::string name_;
};

// The form's components by name; it does not own them.
class ComponentRegistry {
public:
    void Add(Component& component) { components_.push_back(&component); }
    Component* FindComponent(std::string_view name) const
    {
        for (Component* component : components_)
            if (component->Name() == name) return component;
        return nullptr;
    }

private:
    std::vector<Component*> components_;
};

}  // namespace platform
