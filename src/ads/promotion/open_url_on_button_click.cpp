// Store pages by package id; reachability as the device reports it.
#include "ads/promotion/open_url_on_button_click.h"

#include "platform/device/android_native_constants.h"
#include "platform/net/web_request.h"

void OpenUrlOnButtonClick::OnClick() { AndroidNativeConstants::openStorePage(androidURL); }

void CheckIfInternet::OnEnable() {
    if (!Network::reachable()) gameObject()->SetActive(false);
}
