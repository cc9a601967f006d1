# The walls between the platform folders, tried by the compiler: each probe is one line that
# includes a header, compiled with the include path of a folder's own files. A closed probe must fail for want
# of the file; an open one (a folder the target does link) must compile, so that the closed
# ones fail for the right reason. Run one at a time: each builds in this build tree.
set(SKYRIG_WALLS_CLOSED
  core:platform/render/renderer.h
  core:platform/scene_io/scene_loader.h
  scene_io:platform/physics/rigid_body.h
  physics:platform/ui/canvas.h
  prefs:platform/services/services.h
  services:platform/input/input.h
  services:platform/prefs/prefs_store.h
  storage:platform/prefs/prefs_store.h
  tween:platform/ui/image.h
  net:platform/render/png_file.h
  xml:platform/scene_io/scene_loader.h
  input:platform/ui/button.h
  ui:platform/render/renderer.h
  ui:platform/effects/animation.h
  effects:platform/input/input.h
  audio:platform/render/camera.h
  render:platform/app/runtime.h
  # physics's Bullet-facing parts are its own: not for the engine folders that link it, nor
  # the game, nor any test but physics's
  render:platform/physics/bullet/physics_world_impl.h
  game:platform/physics/bullet/physics_records.h
  test_support:platform/physics/bullet/contact_tracker.h)
set(SKYRIG_WALLS_OPEN
  effects:platform/ui/image.h
  services:platform/storage/sqlite_file.h
  render:platform/physics/height_field_collider.h
  app:platform/render/renderer.h
  physics:platform/physics/bullet/shape_builder.h)

function(skyrig_wall_probe probe open)
  string(REPLACE ":" ";" parts ${probe})
  list(GET parts 0 concern)
  list(GET parts 1 header)
  string(MAKE_C_IDENTIFIER "${header}" file)
  set(id ${concern}_${file})
  set(source ${CMAKE_CURRENT_BINARY_DIR}/walls/${id}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n")
  add_library(wall_${id} OBJECT EXCLUDE_FROM_ALL ${source})
  # What the folder's own .cpp files see: its target's include path and definitions.
  target_include_directories(wall_${id} PRIVATE $<TARGET_PROPERTY:skyrig_${concern},INCLUDE_DIRECTORIES>)
  target_compile_definitions(wall_${id} PRIVATE $<TARGET_PROPERTY:skyrig_${concern},COMPILE_DEFINITIONS>)
  target_link_libraries(wall_${id} PRIVATE skyrig_warnings)
  if(open)
    set(name Walls.${concern}_sees_${file})
  else()
    set(name Walls.${concern}_does_not_see_${file})
  endif()
  add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target wall_${id})
  set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
  if(NOT open)
    # GCC: "platform/x.h: No such file or directory"; clang: "'platform/x.h' file not found".
    set_tests_properties(${name} PROPERTIES PASS_REGULAR_EXPRESSION "${header}'?:? (No such file|file not found)")
  endif()
endfunction()

foreach(probe ${SKYRIG_WALLS_CLOSED})
  skyrig_wall_probe(${probe} FALSE)
endforeach()
foreach(probe ${SKYRIG_WALLS_OPEN})
  skyrig_wall_probe(${probe} TRUE)
endforeach()
