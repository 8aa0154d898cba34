#pragma once
#include "Picture.h"

Picture paintPark();
Picture paintDressRoom();
Picture paintBookshop();
Picture paintRiversideDusk();
