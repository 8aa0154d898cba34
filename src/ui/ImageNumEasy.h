#pragma once
// A non-negative number drawn as digit pictures: imageList holds the digit
// images with the units digit first; numList the pictures of 0 to 9.
#include <cstdint>
#include <vector>

#include "engine/binding/Binding.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/prefab/LoadedAsset.h"
#include "engine/prefab/ObjectReference.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

class ImageNumEasy : public engine::Component {
public:
    std::vector<engine::LoadedAsset<engine::Sprite>> numList;
    std::vector<engine::Ref<engine::Image>> imageList;

    // Shows as many images as `num` has digits. Throws std::invalid_argument
    // for a negative number and std::out_of_range when there are too few
    // images (or fewer than 10 digit pictures); nothing is changed then.
    void SetNum(int32_t num);
    void SetNum(int64_t num);

    void visitRefs(engine::RefVisitor& visitor) override;

    static void describeFields(engine::RecordType<ImageNumEasy>& t) {
        t.setName("ImageNumEasy");
        t.field("numList", &ImageNumEasy::numList);
        t.field("imageList", &ImageNumEasy::imageList);
    }
};
