#include "journal/WindowTee.h"

namespace packetsim {

void WindowMemory::applyTo(ModelWindow& window) const {
    for (int i = 0; i < LinkCount; ++i) {
        const auto link = static_cast<Link>(i);
        const LinkCaption& caption = captions[static_cast<std::size_t>(i)];
        switch (caption.kind) {
        case LinkCaption::Kind::Unset:
            break;
        case LinkCaption::Kind::Text:
            window.setLinkCaption(link, caption.text);
            break;
        case LinkCaption::Kind::Duration:
            window.setLinkDuration(link, caption.value);
            break;
        case LinkCaption::Kind::Number:
            window.setLinkNumber(link, caption.value);
            break;
        }
        // A text the model never coloured has the colour the window starts with.
        window.setLinkColor(link, caption.color.value_or(CaptionColor::WindowText));
    }
}

void WindowTee::setLinkCaption(Link link, const QString& text) {
    LinkCaption& caption = memory_.caption(link);
    caption.kind = LinkCaption::Kind::Text;
    caption.text = text;
    if (!silent_) {
        window_.setLinkCaption(link, text);
    }
}

void WindowTee::setLinkDuration(Link link, double duration) {
    LinkCaption& caption = memory_.caption(link);
    caption.kind = LinkCaption::Kind::Duration;
    caption.text.clear();
    caption.value = duration;
    if (!silent_) {
        window_.setLinkDuration(link, duration);
    }
}

void WindowTee::setLinkNumber(Link link, double value) {
    LinkCaption& caption = memory_.caption(link);
    caption.kind = LinkCaption::Kind::Number;
    caption.text.clear();
    caption.value = value;
    if (!silent_) {
        window_.setLinkNumber(link, value);
    }
}

void WindowTee::setLinkColor(Link link, CaptionColor color) {
    memory_.caption(link).color = color;
    if (!silent_) {
        window_.setLinkColor(link, color);
    }
}

void WindowTee::post(Notification notification) {
    if (notification == Notification::UM_STORE_A) {
        ++memory_.storeAPosts;
    }
    if (!silent_) {
        window_.post(notification);
    }
}

} // namespace packetsim
