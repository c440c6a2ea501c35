#pragma once

#include <QIcon>
#include <QPixmap>

#include <array>
#include <memory>

// The node images of the family tree, 16x16 pictures on a white ground:
// image 0 a grey figure of a man, image 1 the same figure in dark green;
// image 2 a rose figure of a woman in a skirt, image 3 the same in dark
// green.
class PersonImageList {
public:
    static constexpr int kImageSize = 16;
    static constexpr int kImageCount = 4;

    // Null when the images cannot be made.
    [[nodiscard]] static std::unique_ptr<PersonImageList> Create();

    // `index` 0 to 3.
    [[nodiscard]] const QPixmap& Image(int index) const {
        return m_images.at(static_cast<size_t>(index));
    }

    // Image 0 in the normal mode and image 1 in the selected mode, so a
    // view shows image 1 while the node is selected.
    [[nodiscard]] QIcon NodeIcon() const { return Icon(0); }
    // The same of images 2 and 3, for the node of a daughter.
    [[nodiscard]] QIcon DaughterIcon() const { return Icon(2); }

private:
    [[nodiscard]] QIcon Icon(int normalIndex) const;

    std::array<QPixmap, kImageCount> m_images;
};
