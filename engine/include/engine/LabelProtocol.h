#pragma once
// What every label offers (menu items change their label's text through it) and the text
// alignments the labels share.

#include <string>

namespace engine {

enum TextHAlignment { kTextAlignmentLeft, kTextAlignmentCenter, kTextAlignmentRight };
enum TextVAlignment { kVerticalTextAlignmentTop, kVerticalTextAlignmentCenter, kVerticalTextAlignmentBottom };

class LabelProtocol {
public:
    virtual ~LabelProtocol() = default;
    virtual void setString(const std::string& text) = 0;
    virtual const std::string& getString() const = 0;
};

} // namespace engine
