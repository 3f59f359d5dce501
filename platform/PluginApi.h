/* The C interface between the program's plug-in host and its plug-ins.
 *
 * Both sides include this header: the host (platform/PluginHost.cpp) and every
 * plug-in (libnumerant.so, the test plug-ins). Records have named fields of
 * natural size; address fields are pointer-sized, so no side ever reads a
 * record by word offsets.
 *
 * Life of a plug-in:
 *   1. The host opens the library by absolute path and calls its exported
 *      `PluginMain(resolver)` once, on the thread that will make every later call.
 *   2. The plug-in asks the resolver for the services it needs by name
 *      (PLUGIN_SVC_* below). It must report its interface version first,
 *      and that version must be PLUGIN_INTERFACE_VERSION.
 *   3. It registers its classes and its module functions, each function under
 *      a declaration text such as "Abs(x As ExtFloat) As ExtFloat".
 *   4. From then on the host calls the registered functions. A class member is
 *      called with the object first, then the declared parameters in order.
 *
 * Argument and result types by declaration:
 *   class name -> PluginObject   (may be null: "nil")
 *   Integer    -> int32_t
 *   Double     -> double
 *   String     -> const PluginString* as a parameter (borrowed for the call);
 *                 PluginString* as a result (the host's, built by the string
 *                 service)
 *   Boolean    -> int32_t, 0 or 1
 *   no result  -> void
 */
#ifndef KELDRA_PLUGIN_API_H
#define KELDRA_PLUGIN_API_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The interface version a plug-in reports, and the version the host answers
 * to the version query. */
#define PLUGIN_INTERFACE_VERSION 9
#define PLUGIN_HOST_VERSION 10.0

/* Encoding tag for UTF-8 text. */
#define PLUGIN_ENCODING_UTF8 0x08000100u

/* Resolver names. */
#define PLUGIN_SVC_REPORT_VERSION "RegisterPluginVersion"
#define PLUGIN_SVC_REGISTER_CLASS "PluginRegisterClass"
#define PLUGIN_SVC_REGISTER_METHOD "PluginRegisterMethod"
#define PLUGIN_SVC_NEW_INSTANCE "PluginNewInstance"
#define PLUGIN_SVC_RAISE "RuntimeRaiseException"
#define PLUGIN_SVC_BUILD_STRING "PluginBuildString"
#define PLUGIN_SVC_SET_ENCODING "PluginSetStringEncoding"
#define PLUGIN_SVC_HOST_VERSION "PluginHostVersion"

/* An object of a registered class. Its data block starts at
 * (char*)object + ClassDefinition.dataOffset; see PluginClassData. */
typedef struct PluginObjectOpaque* PluginObject;

/* A string. `text` points to storage that holds one legacy length byte and then
 * `length` bytes of text; the text is not NUL-terminated and the legacy byte is
 * never the length (texts may be longer than 255 bytes). */
typedef struct PluginString {
  uint32_t reserved;  /* zero */
  unsigned char* text; /* legacy length byte, then the bytes */
  uint32_t encoding;  /* PLUGIN_ENCODING_UTF8 for UTF-8 */
  int32_t length;     /* number of bytes after the legacy byte */
} PluginString;

/* A registered function; the host calls it through the C type its declaration
 * describes (the function must have exactly that type). */
typedef void (*PluginFunction)(void);

/* One method or module-function record. */
typedef struct PluginMethodDefinition {
  PluginFunction function;
  PluginFunction secondFunction; /* null */
  const char* declaration;       /* NUL-terminated declaration text */
  void* reserved;                /* null */
} PluginMethodDefinition;

/* The shorter record older hosts (version below 5.9) read. */
typedef struct PluginMethodDefinitionOld {
  PluginFunction function;
  PluginFunction secondFunction;
  const char* declaration;
} PluginMethodDefinitionOld;

typedef void (*PluginObjectHook)(PluginObject self);

/* One class record. The record stays the plug-in's; the host copies what it
 * needs and writes `dataOffset`. */
typedef struct PluginClassDefinition {
  uint32_t version;           /* PLUGIN_INTERFACE_VERSION */
  const char* name;
  const char* superName;      /* or null */
  uint32_t dataSize;          /* bytes of the data block */
  size_t dataOffset;          /* 0; written by the host at registration */
  PluginObjectHook constructor; /* or null; runs on every new object */
  PluginObjectHook destructor;  /* or null; runs when the last reference goes */
  void* reserved1;            /* null */
  void* reserved2;            /* null */
  /* An array of `methodCount` PluginMethodDefinition records, or, for a host
   * older than 5.9, of PluginMethodDefinitionOld records. */
  const void* methods;
  uint32_t methodCount;
  void* reserved3[8];         /* null */
} PluginClassDefinition;

/* Services, by resolver name. */
typedef void (*PluginReportVersionFn)(int32_t version);
typedef void (*PluginRegisterClassFn)(PluginClassDefinition* definition);
typedef void (*PluginRegisterMethodFn)(const PluginMethodDefinition* definition);
/* A new object with one reference, handed to the caller; data block zero-filled,
 * class constructor already run. Null for an unknown class name. */
typedef PluginObject (*PluginNewInstanceFn)(const char* className);
/* Hands the exception object's reference to the host, which throws once the
 * current plug-in function has returned. */
typedef void (*PluginRaiseFn)(PluginObject exception);
/* A new string of `length` bytes; with text null the caller writes the bytes. */
typedef PluginString* (*PluginBuildStringFn)(const char* text, int32_t length);
typedef void (*PluginSetEncodingFn)(PluginString* s, uint32_t encoding);
typedef double (*PluginHostVersionFn)(void);

/* Maps a service name to its address, or null for a name the host does not serve. */
typedef void* (*PluginResolver)(const char* name);

/* The entry every plug-in exports. */
typedef void (*PluginMainFn)(PluginResolver resolver);
#define PLUGIN_ENTRY_NAME "PluginMain"

/* The data block of an object (does not detect null). */
static inline void* PluginClassData(PluginObject object, const PluginClassDefinition* definition) {
  return (void*)((char*)object + definition->dataOffset);
}

#ifdef __cplusplus
}
#endif

#endif /* KELDRA_PLUGIN_API_H */
