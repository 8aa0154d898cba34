#pragma once
#include "Picture.h"

Picture paintCafe();
Picture paintBlossomStreet();
Picture paintPark();
Picture paintDressRoom();
Picture paintBookshop();
Picture paintRiversideDusk();
