/*
 * Each painter returns a new picture of kChapterWidth by kChapterHeight pixels.
 */
#pragma once
#include "Picture.h"

Picture paintPark();
Picture paintBookshop();
Picture paintRiversideDusk();
