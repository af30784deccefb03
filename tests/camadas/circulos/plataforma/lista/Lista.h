/*
 * An empty class; its source includes Item.h, and Item.h includes Lista.h back.
 */
#pragma once

class Lista {};
