#pragma once

#include <string>
#include <string_view>

#include "common/data/classes/class_kinds.h"

// One way to describe, open, create and remove a class, whatever its kind. A failure is false, 0, null or an empty
// text. Where a class is named by its ID, a kind below 1 is looked up.

namespace lumbra {

using tagQelXClsInfo = ClassInfo;

int32_t CSGetXClsTypeByID(const CGDataBase* database, int32_t id);
std::string CSGetXClsNameByID(const CGDataBase* database, int32_t id, int32_t kind = 0);

/// The ID, and the name unless that is null.
int32_t CSGetXClsIDAndName(CObjectSpace* object, int32_t kind, std::string* name);
int32_t CSGetXClsID(CObjectSpace* object, int32_t kind);
int32_t CSGetXClsIDByPtr(CObjectSpace* object);
std::string CSGetXClsNameByType(CObjectSpace* object, int32_t kind);
std::string CSGetXClsNameByPtr(CObjectSpace* object);
CGDataBase* CSGetXClsGDataBase(CObjectSpace* object, int32_t kind);
CGDataBase* CSGetXClsGDataBaseByPtr(CObjectSpace* object);

bool CSGetXClsInfo(const CGDataBase* database, int32_t id, tagQelXClsInfo* info, int32_t kind = 0);
bool CSGetXClsInfoByName(const CGDataBase* database, std::string_view name, int32_t kind, tagQelXClsInfo* info);
bool CSGetXClsInfoByPtr(CObjectSpace* object, int32_t kind, tagQelXClsInfo* info);
bool CSGetXClsInfoByUrl(std::string_view url, tagQelXClsInfo* info);

// The feature dataset that holds the class.
int32_t CSGetXClsDsID(CObjectSpace* object, int32_t kind);
int32_t CSGetXClsDsIDByPtr(CObjectSpace* object);
/// A dataset's ID is its own answer.
int32_t CSGetXClsDsIDByID(const CGDataBase* database, int32_t id, int32_t kind);
int32_t CSGetXClsDsIDByName(const CGDataBase* database, std::string_view name, int32_t kind);
int32_t CSGetXClsDsIDByUrl(std::string_view url);

// These URLs carry the login of the class's connection: strip it before showing or storing one.
std::string CSGetXClsUrlByPtr(CObjectSpace* object);
std::string CSGetXClsUrlByType(CObjectSpace* object, int32_t kind);
std::string CSGetXClsUrlByID(CGDataBase* database, int32_t id);
std::string CSGetXClsUrlByName(CGDataBase* database, std::string_view name, int32_t kind);

/// The class whose objects a set of features, records, annotations or simple features holds.
int32_t CSGetSetXClsID(CObjectSpace* set);

bool CSEqualGDataBase(const CGDataBase* a, const CGDataBase* b);
/// One object, or two on the same class of the same database.
bool CSEqualXClsByType(CObjectSpace* a, int32_t kind_a, CObjectSpace* b, int32_t kind_b);
bool CSEqualXCls(CObjectSpace* a, CObjectSpace* b);

/// An object that is there already is opened in place, and stays when that fails.
bool CSOpenXClsByID(const CGDataBase* database, int32_t id, int32_t& kind, XClsPtr& object);
bool CSOpenXClsByUrl(std::string_view url, XClsPtr& object, int32_t& kind);
/// Closes and frees; false, with the object left alone, for a kind that is no class.
bool CSFreeXClsPtr(XClsPtr& object, int32_t kind);

/// Creates the class in an existing database, and its dataset when that is missing. A class of that name is replaced,
/// or without `replace` the new one gets the next free name. Relation classes and networks cannot be made this way.
bool CSCreateXClsByUrl(std::string_view url, int32_t geometry, XClsPtr& object, int32_t& kind, bool replace,
                       const CATT_STRU* attributes = nullptr);

bool CSRemoveXCls(CGDataBase* database, int32_t id);
bool CSRemoveXClsByName(CGDataBase* database, std::string_view name, int32_t kind);
bool CSRemoveXClsByUrl(std::string_view url);

/// Prefers the exact name, and else ignores case.
int32_t CSGetFdsIDByName(const CGDataBase* database, std::string_view name);
std::string CSGetFdsName(const CGDataBase* database, int32_t id);
/// The ID of the new dataset, or of the one that has this name already.
int32_t CSCreateFds(CGDataBase* database, std::string_view name);
int32_t CSCreateFdsByUrl(std::string_view url);

}  // namespace lumbra
