// Writing a device image into its host folder at first boot: the device's files under root/
// and its registry file beside them.
#pragma once
#include <filesystem>

#include "image/default_image.h"

namespace image {

// Writes the image into the folder when it holds no device files yet; an existing registry file
// is kept. Nothing is written when the folder path is empty (a device without an image).
void WriteImageWhereMissing(const std::filesystem::path& folder, const DefaultImage& image);

// Adds an addition's folders and files to an image (or to another addition).
template <typename Image>
void AddTo(Image& image, const ImageAddition& addition) {
  image.folders.insert(image.folders.end(), addition.folders.begin(), addition.folders.end());
  image.files.insert(image.files.end(), addition.files.begin(), addition.files.end());
}

}  // namespace image
