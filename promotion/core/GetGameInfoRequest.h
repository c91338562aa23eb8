#pragma once
// The handle of a pending game-list request: made and served by the promotion manager, polled by
// the lists that asked.
#include <functional>
#include <memory>

#include "engine/core/SceneObject.h"
#include "promotion/core/QuelixResponseRecords.h"
#include "promotion/core/QuelixTypes.h"

class GetGameInfoRequest {
public:
    // Takes a handle and says whether it was served.
    using InvokRequestMethod = std::function<bool(const std::shared_ptr<GetGameInfoRequest>&)>;

    engine::Ref<engine::SceneObject> item;  // who asked; once gone the handle is dropped unserved
    // Receives the games; null tells the owner that everything has been delivered.
    std::function<void(const QuelixResponseGameInfoAndResource::List*)> callback;
    int targetIndex = 0;  // first game wanted (0 for the promoted list)
    QuelixResourceInfoLoaderState state = QuelixResourceInfoLoaderState::InRequesting;

    bool isDone() const { return state == QuelixResourceInfoLoaderState::Success; }
    bool InRequesting() const {
        return state == QuelixResourceInfoLoaderState::InRequesting ||
               state == QuelixResourceInfoLoaderState::DelayInRequesting;
    }
};
